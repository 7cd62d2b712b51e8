/*
 * Reads an amount text as a double through the decimal reader.
 */
#include "util/as400.h"

#include "text/decimal.h"

double CurrencyToDouble(const std::string& amount) { return decimal::ReadDouble(amount); }
