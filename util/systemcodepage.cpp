/*
 * Both checks read the ANSI code page anew on every call.
 */
#include "util/systemcodepage.h"

#include "platform/codepage.h"

bool IsSystemGB() { return platform::GetACP() == platform::kCodePageGbk; }

bool IsSystemBig5() { return platform::GetACP() == platform::kCodePageBig5; }
