// A zip package in memory as the workbook reader takes it apart (minizip over the bytes): its
// directory indexed once by part name, letter case aside as part names compare, a name in it
// twice refused; each part inflated in pieces within its limits and checked against the size and
// CRC its entry declares. What the package holds is charged to the read's budget.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "outside/spreadsheet/readbudget.h"

namespace spreadsheet {

// A name as a refusal quotes it: its first few dozen bytes (whole characters), "..." after a
// name cut short.
std::string QuotedName(std::string_view name);

// A refusal about a part: "the part <name> <what>", the name as QuotedName gives it.
std::runtime_error PartError(std::string_view name, std::string_view what);

// Where a part's bytes go as it inflates, piece by piece.
class PartSink {
 public:
  virtual ~PartSink() = default;
  // Room for the next piece, of at most that many bytes.
  virtual char* Room(size_t size) = 0;
  // The piece written in the room, that many bytes of it.
  virtual void Take(size_t size) = 0;
};

// The package's bytes as minizip reads them.
struct PackageBytes;

// A part of the package as its directory lists it.
struct PackageEntry {
  size_t nameStart;  // in the package's names
  size_t nameLength;
  uint64_t directoryPosition;  // where minizip finds the entry again
  uint64_t fileNumber;
  uint64_t size;  // declared, inflated
  uint32_t crc;
};

class Package {
 public:
  // Opens the package and indexes its directory. Throws std::runtime_error for bytes that are no
  // zip package or a directory that does not read or names a part twice, BudgetExceeded for one
  // larger than the budget. Each part read may inflate to at most partLimit bytes, all of them
  // to at most inflateLimit bytes together.
  Package(std::string_view bytes, size_t partLimit, size_t inflateLimit, ReadBudget& budget);
  ~Package();
  Package(const Package&) = delete;
  Package& operator=(const Package&) = delete;

  // The part of that name, letter case aside; null when the package has none. An entry without
  // a name is no part: an empty name finds nothing.
  const PackageEntry* Find(std::string_view name) const;
  std::string_view Name(const PackageEntry& entry) const;
  // Every part, in the order of their names, and whether Read has read it.
  std::span<const PackageEntry> Entries() const { return entries_; }
  bool WasRead(const PackageEntry& entry) const { return read_[static_cast<size_t>(&entry - entries_.data())] != 0; }

  // Throws when the parts, each counted as often as it is named, declare more bytes than are
  // left to inflate, before any of them is read.
  void RefuseDeclaredTotal(std::span<const PackageEntry* const> parts) const;

  // Inflates the part into sink in pieces: the first of 64 KiB, each later one as large as all
  // before it up to 4 MiB, so that one that refuses early has inflated little. A parser that
  // looks again at what it has not finished (a token cut between pieces) reads a token of up to
  // 4 MiB a few times over; one longer than that (expat 2.5) again with each piece it spans, so
  // a token's cost grows with its length times its count of 4 MiB pieces, bounded by partLimit.
  // Throws std::runtime_error for a part that is too large (itself, or for what is left to
  // inflate), does not inflate, or whose size or CRC is not the one declared (checked once all
  // of it has gone to sink); what sink throws passes through.
  void Read(const PackageEntry& entry, PartSink& sink);

 private:
  void Index();

  std::unique_ptr<PackageBytes> source_;
  void* zip_ = nullptr;  // minizip's unzFile
  BudgetString names_;
  BudgetVector<PackageEntry> entries_;  // by name, letter case aside
  BudgetVector<char> read_;             // for each entry, whether it was read
  size_t partLimit_;
  // What the parts read may still inflate to, all together: sheets may all name one part.
  size_t inflateLeft_;
};

}  // namespace spreadsheet
