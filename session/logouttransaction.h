// The logout transaction: how an online session ends at the bank, for the logout and for a
// failed login's release. QVBase only.
#pragma once

#include "edition/export.h"
#if QV_EDITION_V1
#error "the logout transaction belongs to QVBase only"
#endif

// Ends an online session (status 1; any other status: nothing, true): the logout transaction
// NTUSREXT (kind 2001, an empty request, the reply not read), then, whatever its outcome, the
// communication session closed (QVCom's pUninitCom), the reference data cleared, the system
// information loaded afresh and the status 0, also when the reload fails. A failed transaction
// (else a failed reload) is thrown again after that clean-up. True whenever it returns.
bool SendLogoutTransaction();
