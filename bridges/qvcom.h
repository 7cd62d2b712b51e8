// TQVCom: the communication wrapper, through which the whole client talks to the bank's servers
// over the outside communication library QVCom, which holds the connection.
//
// The constructor binds QVCom's entry points by ordinal once (a missing required one throws:
// "QVFR036" in QVBase, "取QVCom库函数地址失败！" in QVBaseV1, GBK bytes); the public members are
// those entry points, five of which (1, 2, 8, 17, 24) the login steps and the certificate view
// call directly. Every method hands its arguments to one entry point and turns the answer into
// the system's types: a false answer becomes TException with QVCom's error text (read from a
// zeroed 256-byte buffer, 128 bytes for the thread binding, up to its first NUL), except where
// a method says it returns false. A buffer QVCom hands out is copied (by its length, NULs
// included, or up to its NUL) and given back through ordinal 5 before the method returns; a
// successful answer without its buffer, or with a negative length, is refused with TException
// and nothing is read past a buffer. A thrown exception leaves the caller's outputs as they were
// (CommString has emptied its output already).
//
// Requests written from records (Comm, CertLogin, SetCertRelation, CofaceCom) are refused with
// TException before QVCom is called when a field's value holds " ;", or a line break that the
// record text leaves raw, or a field's name holds "=", " ;" or a line break: the record text has
// no escape for them, and the bank would read other fields than those sent.
//
// The speed member holds the last transfer speed QVCom reported (-1 before the first call that
// reads it); the methods marked "speed" read it after success. It is atomic: the keep-alive
// thread and the host's thread both set it.
//
// QVBase: built over the module handle the loader published (g_hQVCom, "SYS:BASEDLL:QVCOM").
// The core Comm form runs CheckRequestText on the request (the offending field is logged) and
// refuses an illegal byte with "请求消息包含非法字符！" (GBK) before QVCom is called.
// QVBaseV1: built over a handle, or over the application name, in which case it loads QVCom from
// the installation (HKEY_LOCAL_MACHINE "SOFTWARE\XQB\<name>\Application", InstallPath,
// "bin\QVCom.dll"; "读注册表出错！", "装载通讯DLL失败！") and releases it when destroyed. It binds
// 25 entry points (not 32 and 33), lacks RequestUrl, the QVString and QVIniPlus forms and the
// thread binding by id, and its Comm runs no character check and reads the speed.
//
// No lock: each call's buffers are its own. A thread other than the one that built the object
// binds itself to that thread's session (InitThreadGlobalData) before it uses the object.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "bridges/ordinalentry.h"
#include "edition/export.h"
#include "core/ini.h"
#include "core/iniplus.h"
#include "platform/wintypes.h"
#if !QV_EDITION_V1
#include "core/qviniplus.h"
#include "core/qvstring.h"
#endif

// One entry point of QVCom, called like the function it holds; false while unbound.
template <class Fn>
using QVComEntry = OrdinalEntry<Fn>;

class QV_API TQVCom {
 public:
  // Binds the entry points over the module (Init).
  explicit TQVCom(void* module);
  TQVCom(const TQVCom&) = delete;
  TQVCom& operator=(const TQVCom&) = delete;
  virtual ~TQVCom();

  // Binds every entry point, in QVCom's order, and records the calling thread; throws when a
  // required one is missing, leaving the entry points as they were.
  void Init(void* module);

  // The speed as "<speed / 1000>.<tenths>KB" ("12.3KB" for 12345); empty while it is negative.
  std::string GetSpeed() const;
  // Probes the connection with the text (ordinal 7); speed. False when QVCom answers false or
  // lacks ordinal 7.
  bool TestCom(const std::string& text);
  // An HTTP exchange (ordinal 20: mode 1, then c, a, b); speed. True: out holds the reply.
  // False: err holds QVCom's error text (untouched when QVCom lacks ordinal 20); never throws.
  bool HttpCom(const std::string& a, const std::string& b, const std::string& c, std::string& out,
               std::string& err);
  // The file at path (ordinal 11, flag false) read as INI text into ini; speed.
  void GetIni(const std::string& path, TIni& ini);
  // The file at path with QVCom's flag (ordinal 11); speed.
  void GetFile(const std::string& path, std::string& out, bool flag);
  // An exchange of kind (ordinal 13): the text and the data by its length; speed.
  void Com(int kind, const std::string& text, const std::string& data, std::string& out);
  // The certificate QVCom fetches for the text (a card number; ordinal 14).
  std::string GetCert(const std::string& text);
  // The three texts of a new-authority certificate (ordinal 31). False, with the outputs
  // untouched, when QVCom lacks ordinal 31.
  bool GetDoubleCert(const std::string& text, std::string& out1, std::string& out2, std::string& out3);

  // A transaction (ordinal 22): the request written as record text, the reply read back with
  // TIniPlus::LoadStream, both with replaceRet (false without it). QVBase sends through the
  // QVString form below; QVBaseV1 reads the speed.
  void Comm(int kind, const std::string& code, TIniPlus& request, TIniPlus& reply);
  void Comm(int kind, const std::string& code, TIniPlus& request, TIniPlus& reply, bool replaceRet);

  // The login with a certificate card and the binding of a card to a login name (ordinals 15,
  // 16): the card number, the certificate by its length, the request as record text; the reply
  // read with LoadStream (replaceRet false).
  void CertLogin(const std::string& cardNo, const std::string& cert, TIniPlus& request, TIniPlus& reply);
  void SetCertRelation(const std::string& cardNo, const std::string& cert, TIniPlus& request,
                       TIniPlus& reply);
  // The items "key=value" of QVCom's answer (ordinal 23) for the data and text, split at " ;"
  // (key up to the first "="); QVCom's result is not looked at.
  std::map<std::string, std::string> DataToProperty(const std::string& data, const std::string& text);
  // A transaction with an extra text (ordinal 25), as Comm without the character check; speed.
  void CofaceCom(int kind, const std::string& code, TIniPlus& request, const std::string& extra,
                 TIniPlus& reply);
  // An exchange of two texts (ordinal 26): out is emptied first, then holds the reply; speed.
  // True.
  bool CommString(int kind, const std::string& a, const std::string& b, std::string& out);
  // Binds the calling thread to the session of the thread that built this object (ordinal 29).
  void InitThreadGlobalData();
  // The files named (joined by " ;"; ordinals 27 and 28): exactly one text per name appended to
  // out, in order. False for an empty list, without calling QVCom.
  bool ReadSvrFiles(std::vector<std::string>& names, std::vector<std::string>& out);
  // The state of the card's certificate at the bank ("FRMINIDNL", ...; ordinal 30); empty when
  // QVCom lacks ordinal 30.
  std::string NeedRenewCert(const std::string& cardNo);

  // The id of the thread that ran Init.
  platform::DWORD threadId = 0;
  // The last transfer speed QVCom reported; -1 before any.
  std::atomic<int> speed{-1};

  // QVCom's entry points by ordinal; 7, 20, 30 and 31 may be unbound; 18, 19 and 32 are bound
  // and never called. Alias in other units: 17 pSendRenewRequest.
  QVComEntry<bool(const char* path, char** out, int* len, bool flag, char* err)> pGetFile;  // 11
  QVComEntry<bool(int kind, const char* text, const char* data, int dataLen, char** out, int* len, char* err)>
      pCom;                                                                        // 13
  QVComEntry<bool(const char* text, int len, char* err)> pTestCom;                 // 7
  QVComEntry<bool(const char* cardNo, char** out, int* len, char* err)> pGetCert;  // 14
  QVComEntry<bool(const char* cardNo, char** out1, int* len1, char** out2, int* len2, char** out3, int* len3,
                  char* err)>
      pGetDoubleCert;           // 31
  QVComEntry<int()> pGetSpeed;  // 21
  QVComEntry<bool(const char* cardNo, const char* cert, int certLen, const char* request, char** reply,
                  char* err)>
      pCertLogin;                                                                                  // 15
  QVComEntry<int(const char* data, int dataLen, const char* text, char** reply)> pDataToProperty;  // 23
  QVComEntry<bool(void* crypt, bool certLogin, const char* params, char* err128)> pInitCom;  // 1
  QVComEntry<int()> pUninitCom;                                                              // 2
  QVComEntry<bool(int64_t* msSince1970)> pGetSvrDateTime;                                    // 8
  QVComEntry<int()> pUnused18;                                                               // 18
  QVComEntry<bool(const char* cardNo, const char* cert, int certLen, int dataLen, const char* data,
                  char* err)>
      pRenewCert;  // 17
  QVComEntry<bool(const char* cardNo, const char* text, int number, char* answer256, char* err)>
      pNeedRenewCert;           // 30
  QVComEntry<int()> pUnused19;  // 19
  QVComEntry<bool(int mode, const char* c, const char* a, const char* b, int zero1, int zero2, char** out,
                  int* len, char* err)>
      pHttpCom;  // 20
  QVComEntry<void(void* buffer)> pFreeBuffer;  // 5
  QVComEntry<bool(int kind, const char* code, const char* request, char** reply, char* err, bool replaceRet)>
      pComm;  // 22
  QVComEntry<bool(const char* cardNo, const char* cert, int certLen, const char* request, char** reply,
                  char* err)>
      pSetCertRelation;                       // 16
  QVComEntry<bool(char* err)> pDownloadProp;  // 24
  QVComEntry<bool(int kind, const char* code, const char* request, const char* extra, char** reply,
                  char* err)>
      pCofaceCom;  // 25
  QVComEntry<bool(int kind, const char* a, const char* b, char** out, int* len, char* err)>
      pCommString;                                                              // 26
  QVComEntry<bool(const char* names, char*** texts, char* err)> pReadSvrFiles;  // 27
  QVComEntry<int(char** texts, int count)> pFreeSvrFiles;                       // 28
  QVComEntry<bool(uint32_t threadId, char* err128)> pInitThreadGlobalData;      // 29

  // What one edition has and the other has not.
#if QV_EDITION_V1
  // Loads QVCom from the application's installation and binds over it; the library is released
  // by the destructor, or at once when binding fails.
  explicit TQVCom(const std::string& appName);

  // The library this object loaded itself (by application name), released by the destructor;
  // null when built over a handle.
  platform::HMODULE ownLibrary = nullptr;
#else
  // Asks an address (ordinal 33) through the proxy settings text. A URL that does not
  // start with "http" (any case) gets "https://" when its host ends with the port ":443" (which
  // is removed) and "http://" otherwise. A null reply returns false with out untouched; else out
  // holds the reply (QVCom's explanation when the status is not 0) and the result is status 0.
  bool RequestUrl(const std::string& url, const std::string& text, std::string& out);

  // The QVIniPlus form: the request written with its ToString, the reply read with Parse.
  void Comm(int kind, const QVString& code, QVIniPlus& request, QVIniPlus& reply);
  // The core form: CheckRequestText on the request (logged, context "QVCom::Comm"), then ordinal
  // 22 with replaceRet; the reply up to its NUL. No speed.
  void Comm(int kind, const QVString& code, const QVString& request, QVString& reply, bool replaceRet);
  void CofaceCom(int kind, const QVString& code, QVIniPlus& request, const QVString& extra, QVIniPlus& reply);
  // Binds the calling thread to the session of the thread given.
  void InitThreadGlobalData(platform::DWORD threadId);

  QVComEntry<int(const char* url, const char* proxy, char** reply)> pRequestUrl;  // 33
  QVComEntry<int()> pUnused32;                                                    // 32
#endif
};

// The texts the wrapper and its callers share.
namespace qvcomtexts {

// What the keep-alive thread and SetAlive probe the connection with (TestCom).
inline constexpr char kProbe[] = " ";
// The refusal of a request that holds what may not travel: QVBase's Comm of a request text, and
// the login steps' check of a request's fields. Written here as UTF-8, thrown as GBK.
inline constexpr char kIllegalRequest[] = "请求消息包含非法字符！";

}  // namespace qvcomtexts
