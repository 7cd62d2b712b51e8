// The logout transaction: how an online session ends at the bank, for the logout and for a
// failed login's release. Both editions.
#pragma once

#include "edition/export.h"

// Ends an online session (status 1; any other status: nothing, true): the logout transaction
// NTUSREXT (kind 2001, an empty request, the reply not read; a failure without a text is raised
// as MessageOf("BAS0098"), session/stepfailure.h), then, whatever its outcome,
// CloseSession and the status 0, also when CloseSession fails. A failed transaction (else a
// failed CloseSession) is thrown again after that clean-up. True whenever it returns.
bool SendLogoutTransaction();

// What follows the logout transaction. QVBase: the communication session closed (QVCom's
// pUninitCom), then ForgetSession. QVBaseV1: ForgetSession, then, also when that fails, the
// secure channel and the communication session released (pReleaseFSE, pUninitCom).
void CloseSession();

// The library's side of a session that ends. QVBase: the reference data cleared and the system
// information loaded afresh. QVBaseV1: the session record's ResetSessionInfo and the reference
// data cleared.
void ForgetSession();

// Ends an online session that a child of fork inherited from its parent (any other status:
// nothing): ForgetSession and the status 0, without a word to the bank. The session there, its
// secure channel and its communication session are the parent's, which goes on with them.
void EndInheritedSession();
