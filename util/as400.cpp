#include "util/as400.h"

#include "util/decimal.h"

double CurrencyToDouble(const std::string& amount) { return decimal::ReadDouble(amount); }
