// A test installation of an application, for tests, benchmarks and fuzz targets alike (library
// qv_installation, without the test framework): a temporary folder with bin/, whose path with a
// final '/' is the application's InstallPath under HKEY_LOCAL_MACHINE
// "SOFTWARE\XQB\<app>\Application" in a registry file of its own, the process's registry for the
// object's life. On request it holds the build's stand-ins and data, each where the library looks
// for it:
//
//   testsupport::Installation install("QVDemo");
//   install.WithStore().WithLanguage().WithCrypt().WithComm().WithFolder("SysData");
//
// The store and the language library are copies of their own, so that each installation loads
// them afresh; QVCrypt and QVCom are links to the build's files, so that the library's handles
// are the copies a test already loaded and controls. What it lays out is loaded by the code under
// test (or the fixture), never here. Failures throw std::runtime_error.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "tests/support/tempdir.h"

namespace testsupport {

// The build's files an installation is made of.
namespace built {
extern const char* const kTessera;         // the store
extern const char* const kWordhoard;       // the language library
extern const char* const kWordhoardDb;     // the language database of the system's seeds
extern const char* const kQVCrypt;         // the cryptography library
extern const char* const kQVCom;           // the communication library
extern const char* const kBankFixture;     // the sample bank (data/bank)
extern const char* const kReferenceFiles;  // the sample reference files, encrypted
}  // namespace built

class Installation {
 public:
  explicit Installation(std::string app);
  ~Installation();
  Installation(const Installation&) = delete;
  Installation& operator=(const Installation&) = delete;

  // The store: bin/tessera.so, a copy of the library (a variant when given).
  Installation& WithStore(const std::string& library = built::kTessera);
  // The language library, bin/wordhoard.so (a copy), and the database wordhoard.db (a link).
  Installation& WithLanguage(const std::string& database = built::kWordhoardDb);
  // QVCrypt and QVCom: bin/QVCrypt.so and bin/QVCom.so, links to the build's files.
  Installation& WithCrypt();
  Installation& WithComm();
  // A soft card in Card/: the card number and PIN given, the tests' card holder's certificate
  // and key (tests/support/qvcrypt_standin.h), its certificate from the new authority when
  // newCa. The stand-in reads it once pointed at CardFolder().
  Installation& WithCard(const std::string& number, const std::string& pin, bool newCa = false);
  // A scripted bank in bank/: the sample bank's replies and host list and the build's encrypted
  // reference files as its property files (prop/), put there when the folder is made; and its
  // bank.txt, or the text given (the bank's record text, UTF-8), written each time. QVCom reads
  // it once pointed at BankFolder().
  Installation& WithBank(const std::optional<std::string>& bankText = std::nullopt);
  // The build's encrypted reference files in SysProp/.
  Installation& WithReferenceFiles();
  // What the host's initialisation loads and writes: the store, the language library and its
  // database, QVCrypt, QVCom, and the folders SysData/ and SysProp/.
  Installation& Whole();
  // An empty folder (and those above it), relative to the installation.
  Installation& WithFolder(const std::string& relative);
  // Values of the application's registry key "SOFTWARE\XQB\<app>\<subKey>": each written as a
  // text, a null one removed.
  Installation& Set(const std::string& subKey, const std::map<std::string, std::optional<std::string>>& values);
  // Writes every value of the application's sub-key again under its name in capital letters
  // ("INSTALLPATH"), as an installer that spells the names its own way would.
  Installation& CapitaliseNames(const std::string& subKey);
  // Removes the application's registry key "SOFTWARE\XQB\<app>\<subKey>" with its values (none
  // is no fault).
  Installation& Remove(const std::string& subKey);

  // Loads the installation's language library once more and never frees it, so that it stays
  // in the process through the library's teardowns (a fuzz target's copy keeps its counters).
  void HoldLanguageLibrary() const;

  // A file copied to, or linked at, the path relative to the folder ("bin/wordhoard.so").
  void PutFile(const std::string& file, const std::string& relative) const;
  void LinkFile(const std::string& file, const std::string& relative) const;
  // InstallPath set to the text; null removes the value.
  void SetInstallPath(const char* value) const;

  const std::string& App() const { return app_; }
  // The folder's path with a final '/', and a path below it.
  std::string Folder() const;
  std::string Path(const std::string& relative) const { return Folder() + relative; }
  std::string CardFolder() const { return Path("Card"); }
  std::string BankFolder() const { return Path("bank"); }

 private:
  TempDir dir_;
  std::string app_;
};

// The whole installation of QVDemo (Whole), made on the first call and kept for the process's
// life, with the sample bank (QV_BANK names data/bank), the language library held and the
// registry's User, Other and Comm keys (the bank's server as XQBHost0): what the fuzz targets
// that call the library as a host does run on, in either edition.
Installation& HostInstallation();

}  // namespace testsupport
