// The entry points of QVCrypt.so as C prototypes, named as in its ordinal table (ordinals.h:
// qvcrypt::api::CreateFSE is ordinal 1's), and the test-control entry points exported by name.
// Tests and the soft-card tools bind through these types. README.md says what each one does.
#pragma once

#include <cstdint>

#include "outside/qvcrypt/ordinals.h"

namespace qvcrypt::api {

#define QVCRYPT_API_TYPE(n, name, use, result, params) using name = result params;
QVCRYPT_ENTRY_POINTS(QVCRYPT_API_TYPE)
#undef QVCRYPT_API_TYPE

// Entry points of one prototype, under one name.
using Unused = Unused16;      // 16, 26
using SymCipher = SymDecrypt;  // 19, 21
using Hmac = HmacMd5;          // 22, 23

// Test control, by name.
using TestReset = void();                                       // QVCryptTestReset
using TestFailNext = void(int ordinal, const char* text);       // QVCryptTestFailNext
using TestInjectBadReply = void(int ordinal, int kind);         // QVCryptTestInjectBadReply
using TestOutstandingBuffers = int();                           // QVCryptTestOutstandingBuffers
using TestSetCardFolder = void(const char* folder);             // QVCryptTestSetCardFolder
using TestCallCount = int(int ordinal);                         // QVCryptTestCallCount
using TestLibcryptoReady = int();                               // QVCryptTestLibcryptoReady

}  // namespace qvcrypt::api
