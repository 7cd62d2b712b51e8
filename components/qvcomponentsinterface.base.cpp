/*
 * Defines the interface's virtual destructor out of line as the default.
 */
#include "components/qvcomponentsinterface.h"

QVComponentsInterface::~QVComponentsInterface() = default;
