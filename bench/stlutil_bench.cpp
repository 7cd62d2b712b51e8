// STLUtil record lists of the earlier edition (values written as they are) against a plain
// split and join over std::string.
#include "bench/stlutil_records.h"

QV_BENCHMARK_MAIN();
