// QVCom.so loaded the way the communication wrapper loads it: LoadLibrary, the entry points by
// ordinal, and the test-control entry points by name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "outside/qvcom/ordinals.h"
#include "platform/wintypes.h"

namespace qvcomtest {

// The entry points' types (QVCom's ordinal table: InitCom, Comm, ...).
#define QVCOMTEST_TYPE(n, name, use, result, params) using name = result(*) params;
QVCOM_ENTRY_POINTS(QVCOMTEST_TYPE)
#undef QVCOMTEST_TYPE

// The ordinals the wrapper binds.
#define QVCOMTEST_ORDINAL(n, name, use, result, params) n,
inline constexpr int kOrdinals[] = {QVCOM_ENTRY_POINTS(QVCOMTEST_ORDINAL)};
#undef QVCOMTEST_ORDINAL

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
  SetCertRelation setCertRelation;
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
  bool FailNext(const std::string& record, std::string* error = nullptr) const;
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
