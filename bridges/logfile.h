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
// Size: before a line is appended, a file over MAXSIZE is cut once to its newest whole lines
// that fit in MAXSIZE/2 bytes (for a file just over the limit: the lines after its first CR LF
// at or after MAXSIZE/2), or, when the last line alone is longer, to that line; a file whose only
// CR LF at or after MAXSIZE/2 ends its last line stays as it is. A last line that begins more
// than max(MAXSIZE/2, logfile::kLastLineReach) bytes before the tail that would fit, or a file
// far over the limit without line ends, is no line the log keeps: the file starts anew with the
// line.
// However far over the limit the file is, the cut reads no more than its tail and, when no line
// there fits, that reach before it. The kept part is written to a temporary file renamed over
// the log (platform::ReplaceWholeFile), so the log is never left half written.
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
// is appended with one write.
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
// from the first place a kept line may begin. True when it was cut; false when it stays as it was
// (missing, not a regular file, not over the limit, no place to cut, read or rewrite failed).
bool TrimLogFile(const std::string& path, uint32_t maxSize);

namespace logfile {

// Where the part of a log that is kept begins, when the file holds more than maxSize bytes: 2
// bytes past a CR LF that starts at or after maxSize/2 and that something follows, the first
// such CR LF after which no more than maxSize/2 bytes follow, or, when there is none, the last
// one (the last line stays alone). npos when there is no such CR LF or the file is not over the
// limit (it stays as it is). When that last one lies more than max(maxSize/2, kLastLineReach)
// bytes before the tail of maxSize/2 + 2 bytes, or there is none and the file's start lies that
// far before it, the size of contents: the last line is too long to keep, and nothing is kept.
size_t TrimPoint(std::string_view contents, uint32_t maxSize);

// How far before the tail that fits in half the limit the cut looks for the start of a last line
// that does not fit, at least: it bounds what a line reads of a log that holds no line ends.
inline constexpr uint64_t kLastLineReach = 64 * 1024;

}  // namespace logfile
