// STLUtil record lists of the current edition (line breaks written as tokens and turned back)
// against a plain split and join over std::string, which does neither.
#include "bench/stlutil_records.h"

QV_BENCHMARK_MAIN();
