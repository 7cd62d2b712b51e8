/*
 * Defines QVBaseV1's three transaction codes declared in the shared header.
 */
#include "sysinfo/datahandler.h"

const std::array<std::string, 3> TransactionCodes = {"NTOPRTRF", "NTOPRDPY", "NTOPRGDP"};
