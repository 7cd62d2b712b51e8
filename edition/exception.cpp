/*
 * Constructs TException from a text or from another TException; only QVBaseV1 has a default
 * constructor.
 */
#include "edition/exception.h"

#if QV_EDITION_V1
TException::TException() = default;
#endif

TException::TException(const std::string& text) : message(text) {}

TException::TException(const TException& other) : message(other.message) {}
