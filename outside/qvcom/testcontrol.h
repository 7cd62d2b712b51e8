// The QVCom stand-in's test control: the entry points it exports by name beside those bound by
// ordinal (ordinals.h). README.md says what each one does.
//
// A program binds them with GetProcAddress(module, "QVComTestReset") and calls them through the
// types of these declarations (decltype(&QVComTestReset)). Texts are NUL-terminated bytes; err
// and out are the caller's buffers of size bytes.
#pragma once

#include "platform/ordinal.h"

QV_EXPORT_NAMED void QVComTestReset();
QV_EXPORT_NAMED bool QVComTestSetFixture(const char* folder, char* err, int size);
QV_EXPORT_NAMED void QVComTestSetInstallation(const char* folder);
QV_EXPORT_NAMED bool QVComTestFailNext(const char* record, char* err, int size);
QV_EXPORT_NAMED void QVComTestSetReply(const char* code, const char* bytes, int length);
QV_EXPORT_NAMED void QVComTestRelease();
QV_EXPORT_NAMED int QVComTestHeldCalls();
QV_EXPORT_NAMED int QVComTestCallCount();
QV_EXPORT_NAMED int QVComTestGetCall(int index, const char* field, char* out, int size);
QV_EXPORT_NAMED int QVComTestOutstandingBuffers();
