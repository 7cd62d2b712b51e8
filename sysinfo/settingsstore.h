// The settings store: the client's local settings, the servers it may connect to and the one
// chosen, in one encrypted file per installation, ROOTDIR "SysProp\formats\settings.dat".
//
// The file holds the QVIniPlus text of all sections, encrypted whole by the crypto wrapper's
// settings-file routines (TQVCrypt::ReadQVEncryptedFile, WriteQVEncryptedFile on g_QVCrypt).
// Every call reads the file anew and every write rewrites it whole: the text goes to a
// temporary file that is renamed over the old one, so a failed write throws and leaves the old
// file whole. A missing file reads as no sections and is left behind empty; the "formats"
// folder is created when missing (its parent must exist).
//
// Sections used: "connect", one record {"selected": the chosen server, "url": where the server
// list comes from}; "hosts", one record per server {"host", "name", and whatever else the server
// list carries}.
//
// Failures throw TException: "BAS0000 System has not been inited." before the library's
// objects exist (g_SysInfo, g_QVCrypt), a folder that cannot be made, and the wrapper's
// "read file error:" / "write file error:" + path and its refusal of a file whose text is not
// plain text. One process-wide lock holds every call, so that two read-modify-write calls of
// different threads do not lose each other's change, and a lock on the settings folder holds each
// change (and the empty file left behind) against other processes: a change whose lock another
// process keeps past the wait of platform/filelock.h throws "Cannot lock the folder " + folder
// and the system's reason, and leaves the file as it was; a read of a missing file then reads as
// no sections and leaves no file. QVBase only.
#pragma once

#include <string>

#include "edition/export.h"
#if QV_EDITION_V1
#error "the settings store belongs to QVBase only"
#endif

#include "core/qviniplus.h"
#include "core/qvproperty.h"
#include "core/qvstring.h"

// The names of the sections and keys above.
namespace settingsnames {
inline constexpr char kConnect[] = "connect";
inline constexpr char kSelected[] = "selected";
inline constexpr char kUrl[] = "url";
inline constexpr char kHosts[] = "hosts";
inline constexpr char kHost[] = "host";
inline constexpr char kName[] = "name";
}  // namespace settingsnames

// The file's sections into out, emptied first.
void LoadSettings(QVIniPlus& out);
// The sections as the whole file.
void SaveSettings(const QVIniPlus& settings);

// The section's records (none when it is absent).
void LoadSettingsSection(const std::string& section, QVPropertyVector& out);
// The section becomes a copy of the records (created when absent; an empty list leaves it
// with no records); the other sections stay.
void SaveSettingsSection(const std::string& section, const QVPropertyVector& records);

// The section's first record, or an empty record.
void GetSettingsRecord(const std::string& section, QVProperty& out);
// The section becomes that one record.
void SetSettingsSection(const std::string& section, const QVProperty& record);

// The key's value in the section's first record; "" when the section, the record or the key is
// absent.
QVString GetSetting(const std::string& section, const std::string& key);
// Sets the key in the section's first record (an empty record when there is none) and makes
// the section that one record: a section of several records keeps only its first, changed.
void SetSetting(const std::string& section, const std::string& key, const std::string& value);
