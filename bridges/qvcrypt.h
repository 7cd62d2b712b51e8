// TQVCrypt: the crypto wrapper, through which the library uses the outside cryptography library
// QVCrypt (ciphers, digests, encrypted files) and the certificate card behind it.
//
// The constructor binds QVCrypt's entry points by ordinal once (a missing required one throws:
// "QVFR037" in QVBase, "取加密函数地址失败！" in QVBaseV1, GBK bytes); the public members are
// those entry points, which the login steps and dialogs call directly. The methods turn the
// system's byte strings into the library's arguments and its answers back into strings:
// every caller-owned buffer has the size the library is known to fill (card number 128,
// certificate field 512, certificate 2048, key data 1024, digest 128, error texts 128 or 256,
// zeroed), and every buffer the library hands out is copied and given back through ordinal 4
// at once. A length the library reports outside the buffer it was given, a negative length or
// a null buffer in a successful answer is refused with TException and nothing is read past a
// buffer; so is a certificate longer than the 2048-byte buffer of LoadCert.
//
// The two built-in keys of the system (configuration values, settings file) are settings with
// the built-in values as defaults (bridges/builtinkeys.h). The wrapper logs nothing.
//
// QVBase: built over the module handle of the loaded QVCrypt and the application name; it
// publishes the building thread's id under "SYS:BASE:MAINTHREADID" and reads the session's
// certificate for GetCertField from "SYS:USER:CERT", both through the store client.
// QVBaseV1: built over a handle, over a handle and the application name, or over the
// application name alone, in which case it loads QVCrypt from the installation
// (HKEY_LOCAL_MACHINE "SOFTWARE\XQB\<name>\Application", InstallPath, "bin\QVCrypt.dll") and
// releases it when destroyed; it writes no store key, its GetCertField reads the certificate
// that this object last read from the card, and it lacks the QVBase-only methods below.
//
// No lock: each call uses buffers of its own; ReadCert is the only method that changes the
// object. Another thread binds itself to the building thread's session (InitThreadGlobalData)
// before it uses the object.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "bridges/ordinalentry.h"
#include "edition/export.h"
#include "core/ini.h"
#include "core/iniplus.h"
#include "platform/wintypes.h"

// One entry point of QVCrypt, called like the function it holds; false while unbound.
template <class Fn>
using QVCryptEntry = OrdinalEntry<Fn>;

class QV_API TQVCrypt {
 public:
  // QVCrypt's modes: the symmetric cipher, and the two digests.
  static constexpr int kModeSymmetric = 513;
  static constexpr int kModeDigestNewCa = 769;
  static constexpr int kModeDigestKeyData = 770;

  // Binds the entry points over the module, records the calling thread and tells QVCrypt the
  // application name (ordinal 28). QVBase also publishes the thread id in the store.
  TQVCrypt(void* module, const std::string& appName);
#if QV_EDITION_V1
  // Binds the entry points only.
  explicit TQVCrypt(void* module);
  // Loads QVCrypt from the application's installation, binds, and tells it the name. Throws
  // "读注册表出错！" when the registry key cannot be read or holds no InstallPath, and
  // "装载加密dll失败！" when InstallPath is relative or the library cannot be loaded.
  explicit TQVCrypt(const std::string& appName);
#endif
  TQVCrypt(const TQVCrypt&) = delete;
  TQVCrypt& operator=(const TQVCrypt&) = delete;
  virtual ~TQVCrypt();

  // Binds every entry point, in QVCrypt's order; throws when a required one is missing.
  void Init(void* module);
  // The module the entry points are bound in (null before Init).
  platform::HMODULE Module() const;

  // The card number of the card in the reader; empty without a card.
  std::string GetICNO();
  // The key identifier of a certificate text: two upper-case hexadecimal digits per byte of its
  // digest (of the certificate on a new-authority card, else of its key data). Throws "QVFR038"
  // (QVBaseV1: "从数字证书卡内取KYID时出错！") when QVCrypt cannot make it.
  std::string GetKYID(const std::string& text);
  // Loads a certificate for the card (at most 2048 bytes, else TException). True: cert holds
  // the certificate as QVCrypt gave it back. False: err holds QVCrypt's error text.
  bool LoadCert(std::string& cert, std::string& err);
  // The card's certificate (empty without a card); also kept as this object's certificate.
  std::string ReadCert();
  // One item of one field of the session's certificate ("endDate", "year"); empty when QVCrypt
  // gives nothing.
  std::string GetCertField(const std::string& field, const std::string& item);

  // Configuration values: Base64 text of RC4 under the configuration-value key. The decoder
  // returns as many bytes as the Base64 text has characters: the deciphered bytes, then zeros.
  std::string DecodeRC4Base64(const std::string& text);
  std::string EncodeRC4Base64(const std::string& text);
  // Raw HMAC-MD5, HMAC-SHA1 and digest (mode 770) bytes; the key is passed as a C text.
  std::string SEHMAC_MD5(const std::string& data, const std::string& key);
  std::string SEHMAC_SHA1(const std::string& data, const std::string& key);
  std::string SEDigest(const std::string& data);

  // Checks the Base64 signature of the data given in hexadecimal with the certificate's key;
  // throws QVCrypt's error text when it does not match. The hexadecimal text is read two
  // characters at a time: a pair that does not start with a hexadecimal digit is the byte 0,
  // a pair whose second character is none is its first digit's value, and a single character
  // left at the end is ignored.
  void VerifySignature(const std::string& hexData, const std::string& cert, const std::string& signature);

  // Files in QVCrypt's own encrypted format under its own key. False leaves the output as it
  // was (LoadEncryptStream) or empty (the three others); never throws for a failed load.
  bool LoadEncryptStream(const std::string& path, std::string& out);
  // Lines "key=value" separated by CR LF.
  bool LoadEncryptProp(const std::string& path, std::map<std::string, std::string>& map);
  bool LoadEncryptIni(const std::string& path, TIni& ini);
  bool LoadEncryptIniPlus(const std::string& path, TIniPlus& ini);

  // Whether the card's certificate comes from the new certification authority; false when
  // QVCrypt lacks ordinal 35.
  bool IsNewCA();
  // Binds the calling thread to the session of the thread that built this object; throws
  // QVCrypt's error text. Does nothing when QVCrypt lacks ordinal 31.
  void InitThreadGlobalData();

#if !QV_EDITION_V1
  // Tells QVCrypt the application name again; its answer.
  int LoginThreadInit();
  // RC4 of the data under a key of the caller's: as many bytes as the data.
  std::string RC4_Bytes(const std::string& data, const std::string& key);
  // Mode 513 of QVCrypt: as many bytes as the data, the same for the same key; an empty key
  // gives the data unchanged.
  std::string SymkeyEncrypt(const std::string& data, const std::string& key);
  std::string SymkeyDecrypt(const std::string& data, const std::string& key);

  // QVCrypt's answer.
  bool SaveEncryptStream(const std::string& path, const std::string& text);
  // The same files under a key of the caller's.
  bool LoadEncryptStreamWithKey(const std::string& path, std::string& out, const std::string& key);
  bool SaveEncryptStreamWithKey(const std::string& path, const std::string& text, const std::string& key);
  // The same under the key QVCrypt derives from a password of 1 to 20 bytes (else false, and
  // QVCrypt is not called).
  bool LoadEncryptStreamWithPwd(const std::string& path, std::string& out, const std::string& password);
  bool SaveEncryptStreamWithPwd(const std::string& path, const std::string& text,
                                const std::string& password);

  // The settings file: mode 513 under the settings-file key. A missing file is created empty
  // and out left as it was; an unreadable file throws "read file error:" + path, and one whose
  // text is not plain text "非法文件：" + path (GBK bytes). A failed write throws
  // "write file error:" + path and leaves the old file whole.
  void ReadQVEncryptedFile(const std::string& path, std::string& out);
  void WriteQVEncryptedFile(const std::string& path, const std::string& text);

  // Binds the calling thread to the session of the thread given.
  void InitThreadGlobalData(platform::DWORD threadId);
#endif

  // QVCrypt's entry points by ordinal; 31, 35 and 36 may be unbound. Aliases in other units:
  // 4 pCryptFree/pFreeCryptBuffer, 8 pGetRenewRequest/pMakeRenewRequest, 15 pCheckCertRenew,
  // 27 pInstallCert/pSaveCert, 36 pInstallDoubleCert/pSaveDoubleCert.
  QVCryptEntry<bool(const char* chainFile, int certSystem)> pCreateFSE;                     // 1
  QVCryptEntry<bool(bool certLogin, const char* pin, char* err128)> pCheckCardPwd;          // 2
  QVCryptEntry<int()> pReleaseFSE;                                                          // 3
  QVCryptEntry<void(void* p)> pFreeBuffer;                                                  // 4
  QVCryptEntry<bool(const char* oldPin, const char* newPin, char* err128)> pChangeCardPwd;  // 6
  QVCryptEntry<bool(char** p, int* len)> pGetRenewData;                                     // 8
  QVCryptEntry<int(const char* unused, char* out128, int* len)> pGetICNO;                   // 9
  QVCryptEntry<int(const char* cert, int certLen, const char* field, const char* item, char* out512,
                   int* len)>
      pGetCertField;                                                                                // 10
  QVCryptEntry<bool(char* cert2048, int* len, char* err256)> pLoadCert;                             // 13
  QVCryptEntry<int(char* out1024, int* len, const char* cert, int* certLen)> pGetKeyData;           // 14
  QVCryptEntry<bool(const char* dateYmd, int days, const char* cert, int certLen)> pCheckCertDays;  // 15
  QVCryptEntry<int()> pUnused16;                                                                    // 16
  QVCryptEntry<int(const unsigned char* in, int len, unsigned char** out, const char* key)> pRC4;   // 17
  QVCryptEntry<int(char* out2048, int* len)> pReadCert;                                             // 18
  QVCryptEntry<int(const char* key, int mode, const unsigned char* in, unsigned char** out, int len)>
      pSymDecrypt;  // 19
  QVCryptEntry<bool(const unsigned char* data, int len, int mode, unsigned char* out128, int* outLen,
                    char* err256)>
      pDigest;  // 20
  QVCryptEntry<int(const char* key, int mode, const unsigned char* in, unsigned char** out, int len)>
      pSymEncrypt;  // 21
  QVCryptEntry<int(const unsigned char* data, int len, const char* key, unsigned char* out128, int* outLen)>
      pHmacMd5;  // 22
  QVCryptEntry<int(const unsigned char* data, int len, const char* key, unsigned char* out128, int* outLen)>
      pHmacSha1;                                                                // 23
  QVCryptEntry<int()> pUnused26;                                                // 26
  QVCryptEntry<bool(const char* cert, int len, char* err256)> pWriteCert;       // 27
  QVCryptEntry<int(const char* appName)> pLoginThreadInit;                      // 28
  QVCryptEntry<bool(const char* path, char** p, int* len)> pLoadEncryptStream;  // 29
  QVCryptEntry<bool(uint32_t threadId, char* err)> pInitThreadGlobalData;       // 31
  QVCryptEntry<bool()> pIsNewCA;                                                // 35
  QVCryptEntry<bool(const char* t1, int l1, const char* t2, int l2, const char* t3, int l3, char* err256)>
      pWriteDoubleCert;  // 36
  QVCryptEntry<bool(const unsigned char* data, int len, const char* cert, int certLen,
                    const unsigned char* sig, int sigLen, char* err256)>
      pVerifySignature;  // 39
#if !QV_EDITION_V1
  QVCryptEntry<bool(const char* path, const char* text, int len)> pSaveEncryptStream;                   // 30
  QVCryptEntry<bool(const char* path, char** p, int* len, const char* key)> pLoadEncryptStreamWithKey;  // 32
  QVCryptEntry<bool(const char* path, const char* text, int len, const char* key)>
      pSaveEncryptStreamWithKey;                                        // 33
  QVCryptEntry<bool(const char* text, char** p, int* len)> pTextToKey;  // 34
  QVCryptEntry<bool(const char* password, char** p)> pPasswordText;     // 43
#endif

 private:
  platform::DWORD threadId_ = 0;
  std::string cert_;
  std::string appName_;
  platform::HMODULE module_ = nullptr;
#if QV_EDITION_V1
  // The library this object loaded itself, released by the destructor.
  platform::HMODULE ownLibrary_ = nullptr;
#endif
};
