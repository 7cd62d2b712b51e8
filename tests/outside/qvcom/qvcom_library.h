// QVCom.so loaded the way the communication wrapper loads it: LoadLibrary, the entry points by
// ordinal, and the test-control entry points by name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/wintypes.h"

namespace qvcomtest {

// The entry points, with the argument lists the wrapper passes.
using InitCom = bool (*)(void* crypt, bool certLogin, const char* params, char* err);
using UninitCom = int (*)();
using FreeBuffer = void (*)(void* buffer);
using TestCom = bool (*)(const char* text, int length, char* err);
using GetSvrDateTime = bool (*)(int64_t* ms);
using GetFile = bool (*)(const char* path, char** out, int* length, bool flag, char* err);
using Com = bool (*)(int kind, const char* text, const char* data, int dataLength, char** out, int* length,
                     char* err);
using GetCert = bool (*)(const char* cardNo, char** out, int* length, char* err);
using CertLogin = bool (*)(const char* cardNo, const char* cert, int certLength, const char* request,
                           char** reply, char* err);
using RenewCert = bool (*)(const char* cardNo, const char* cert, int certLength, int dataLength,
                           const char* data, char* err);
using HttpCom = bool (*)(int mode, const char* c, const char* a, const char* b, int zero1, int zero2,
                         char** out, int* length, char* err);
using GetSpeed = int (*)();
using Comm = bool (*)(int kind, const char* code, const char* request, char** reply, char* err,
                      bool replaceRet);
using DataToProperty = int (*)(const char* data, int dataLength, const char* text, char** reply);
using DownloadProp = bool (*)(char* err);
using CofaceCom = bool (*)(int kind, const char* code, const char* request, const char* extra, char** reply,
                           char* err);
using CommString = bool (*)(int kind, const char* a, const char* b, char** out, int* length, char* err);
using ReadSvrFiles = bool (*)(const char* names, char*** array, char* err);
using FreeSvrFiles = int (*)(char** array, int count);
using InitThreadGlobalData = bool (*)(uint32_t threadId, char* err);
using NeedRenewCert = bool (*)(const char* cardNo, const char* text, int number, char* answer, char* err);
using GetDoubleCert = bool (*)(const char* cardNo, char** p1, int* l1, char** p2, int* l2, char** p3, int* l3,
                               char* err);
using RequestUrl = int (*)(const char* url, const char* proxy, char** reply);

// The ordinals the wrapper binds.
inline constexpr int kOrdinals[] = {1,  2,  5,  7,  8,  11, 13, 14, 15, 16, 17, 18, 19, 20,
                                    21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33};

class Library {
 public:
  // Loads the library at path (absolute); throws std::runtime_error when it cannot be loaded.
  explicit Library(const std::string& path);
  ~Library();
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  // The loaded library.
  platform::HMODULE Module() const { return module_; }
  // Entry point n, or null when the library lacks it.
  void* Ordinal(int n) const;
  template <class F>
  F Entry(int n) const {
    return reinterpret_cast<F>(Ordinal(n));
  }

  InitCom initCom;
  UninitCom uninitCom;
  FreeBuffer freeBuffer;
  TestCom testCom;
  GetSvrDateTime getSvrDateTime;
  GetFile getFile;
  Com com;
  GetCert getCert;
  CertLogin certLogin;
  CertLogin setCertRelation;
  RenewCert renewCert;
  HttpCom httpCom;
  GetSpeed getSpeed;
  Comm comm;
  DataToProperty dataToProperty;
  DownloadProp downloadProp;
  CofaceCom cofaceCom;
  CommString commString;
  ReadSvrFiles readSvrFiles;
  FreeSvrFiles freeSvrFiles;
  InitThreadGlobalData initThreadGlobalData;
  NeedRenewCert needRenewCert;
  GetDoubleCert getDoubleCert;
  RequestUrl requestUrl;

  // Test control.
  void Reset() const;
  // The fixture folder (empty: the default); the reason of a failure as the error.
  bool SetFixture(const std::string& folder, std::string* error = nullptr) const;
  bool InjectFault(const std::string& record, std::string* error = nullptr) const;
  void SetReply(const std::string& code, const std::string& bytes) const;
  void Release() const;
  int HeldCalls() const;
  int CallCount() const;
  std::optional<std::string> CallField(int index, const std::string& field) const;
  int OutstandingBuffers() const;

 private:
  template <class F>
  F Named(const char* name) const;

  platform::HMODULE module_;
};

// Calls a transaction through ordinal 22 and gives the reply buffer back.
struct Answer {
  bool ok = false;
  std::string reply;
  std::string error;
};
Answer Transact(const Library& library, int kind, const std::string& code, const std::string& request);
Answer CardCall(const Library& library, CertLogin entry, const std::string& card, const std::string& cert,
                const std::string& request);

}  // namespace qvcomtest
