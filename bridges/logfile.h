// The log: one text file per installation into which the login steps, the keep-alive thread,
// the request check, the reference-data loader and the base form write one line per event.
//
// Every line takes its configuration from the shared store at the moment it is written, in one
// read of the map "SYS:BASE:LOGCFG" (bridges/storekeys.h): ID (written into the line), LOGPATH
// (the file, a path text), PASSWORD (the mode-513 key of the lines; empty: not encrypted) and
// MAXSIZE (the size limit in bytes, read with StrUtil::ToInt and taken as an unsigned 32-bit
// number, so "-1" is no limit and a text without digits is 0). Nothing is cached: a change of
// the map applies from the next line on.
//
// Line: "[" local date and time as "%Y:%m:%d: %H:%M:%S" "]" "[" ID "]" then "[INFO]" or
// "[ERROR]", "[" step "]" for the *At forms, and the message as given (any bytes, line breaks
// too). Stored line: that line, encrypted when PASSWORD is set (through the crypto wrapper
// g_QVCrypt, the same length), Base64 in one run, then CR LF. So the file is one Base64 line per
// event, and a reader splits at CR LF, decodes and, with the password of the time, decrypts
// (TQVCrypt::SymkeyDecrypt).
//
// Size: before a line is appended, a file over MAXSIZE loses its older part: it is cut after the
// first CR LF at or after MAXSIZE/2, keeping everything after it, when something follows that CR
// LF and no more than MAXSIZE bytes do. A file more than half the limit over it is cut further
// where that cut would keep more than the limit: after the first CR LF, with something after it,
// from which no more than MAXSIZE bytes remain (the newest lines that fit); when no line fits,
// after the first CR LF within max(MAXSIZE/2, logfile::kCutReach) bytes before those; and when
// there is none there either and the middle of the limit lies further back (a last line that
// reaches back further, or a file without line ends), nothing is kept: the file starts anew with
// the line. Otherwise (no CR LF at or after MAXSIZE/2, or only the last line's) the file stays as
// it is. MAXSIZE "-1", the largest unsigned 32-bit number, is no limit: the file is never cut,
// whatever its size. The cut reads no more of the file than from where a kept part may begin up
// to its first line end, and that reach before it; the kept part is copied a piece at a time to a
// temporary file renamed over the log (platform::ReplaceWholeFileWithPart), so the log is never
// left half written and never held in memory whole.
//
// The file: only a regular file at LOGPATH is written or cut. A symbolic link there is neither
// followed nor replaced, and a pipe or device is never waited for: the line is lost at once, as
// when the file cannot be opened (a link would send the lines, and the cut's rewrite, into any
// file it names).
//
// Failures: logging never throws and never fails its caller. A line that cannot be made or
// written (store not loaded or map missing, a password without a crypto wrapper, a file that
// cannot be opened or written, no memory) is lost, and a failed cut leaves the file whole.
//
// Threads and processes: the host's thread and the keep-alive thread log at once, and so may
// several host processes into one file. A line holds the process's lock and the lock on the
// file (which every process takes) over the size check, the cut and the append, so lines never
// interleave and a cut never loses a line another thread or process wrote meanwhile; each line
// is appended with one write. A line whose file lock another process keeps past the wait of
// platform/filelock.h is lost, and so is each later line that finds the lock taken, without a
// wait, until one gets it again.
//
// The file stays open between lines, as long as the path names the same file: a change of
// LOGPATH, a file renamed over (another process's cut) or removed, or a fork opens it again
// before the next line; a file renamed away by hand is seen when the path is looked up, once a
// second, so the lines of that second still go to it. So a line costs the lock, one look at the
// open file (which gives the size too), the write and the unlock. Nothing is buffered: a line
// is in the file when the call returns. QVBase only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "edition/export.h"
#if QV_EDITION_V1
#error "the log belongs to QVBase only"
#endif

// The four entry points: the message at the information or error level, the *At forms naming
// the step it comes from.
void LogInfo(const std::string& message) noexcept;
void LogInfoAt(const std::string& message, const std::string& step) noexcept;
void LogError(const std::string& message) noexcept;
void LogErrorAt(const std::string& message, const std::string& step) noexcept;

// Writes one stored line for the level-prefixed text: reads the configuration, makes the line
// (time, ID, encrypted, Base64, CR LF), takes the file for appending (nothing is written when it
// cannot be opened), cuts it when it is over the limit, and appends the line in one write.
void WriteLogLine(const std::string& text) noexcept;
// The line unchanged when password (the item PASSWORD) is empty, else its mode-513 ciphertext
// under it, of the same length. Throws TException when a password is set while g_QVCrypt is null.
std::string EncryptLogLine(const std::string& line, const std::string& password);
// Cuts the log file at path (a path text) at its TrimPoint, reading no more of it than its tail
// from the first place a kept line may begin, up to its first line end (and the reach before it
// when no line there fits). True when it was cut; false when it stays as it was (missing, not a
// regular file, not over the limit, no place to cut, read or rewrite failed).
bool TrimLogFile(const std::string& path, uint32_t maxSize);

namespace logfile {

// MAXSIZE "-1": no limit, the file is never cut.
inline constexpr uint32_t kNoLimit = UINT32_MAX;

// How far before the newest lines that fit in the limit the cut looks for a line end when none of
// them does: kCutReach, or half the limit when that is more. It bounds what a line reads of a log
// that holds no line ends, and what a cut keeps beyond the limit.
inline constexpr uint64_t kCutReach = 64 * 1024;

// Where the part of a log that is kept begins, for a file of more than maxSize bytes (maxSize not
// kNoLimit), with fits = max(maxSize/2, size - maxSize - 2):
// - 2 bytes past the first CR LF at or after maxSize/2, when something follows it and no more
//   than maxSize bytes do;
// - else 2 bytes past the first CR LF at or after fits that something follows;
// - else, when fits lies after maxSize/2, 2 bytes past the first CR LF before fits and at or
//   after max(maxSize/2, fits - max(maxSize/2, kCutReach)); when there is none and that place
//   lies after maxSize/2 as well, the size of contents (nothing is kept).
// npos when the file stays as it is (not over the limit, or none of the above).
size_t TrimPoint(std::string_view contents, uint32_t maxSize);

}  // namespace logfile
