/*
 * Reads a zip package held in memory through minizip, with callbacks that serve reads and seeks
 * from a byte view and refuse writes. The constructor indexes the directory into name bytes and
 * entries sorted by case-folded name, so Find can binary-search and duplicate names sit side by
 * side. Read jumps back to an entry's saved directory position and inflates it into a sink in
 * growing pieces. It then checks the inflated size and a CRC computed over what it handed on. Part
 * and total limits are checked before inflating, and the index containers are charged to the read
 * budget.
 */
#include "outside/spreadsheet/package.h"

#include <minizip/unzip.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace spreadsheet {

struct PackageBytes {
  std::string_view bytes;
  uint64_t position = 0;
};

namespace {

// The opaque pointer is the PackageBytes passed in the function table, so it becomes the stream
// every other callback receives.
voidpf ZCALLBACK OpenPackageBytes(voidpf opaque, const void*, int) { return opaque; }

uLong ZCALLBACK ReadPackageBytes(voidpf, voidpf stream, void* buffer, uLong size) {
  auto* file = static_cast<PackageBytes*>(stream);
  // The position never passes the size, because Seek refuses it and reads stop at the end, so this
  // never wraps.
  const uint64_t left = file->bytes.size() - file->position;
  const auto count = static_cast<size_t>(std::min<uint64_t>(left, size));
  std::memcpy(buffer, file->bytes.data() + file->position, count);
  file->position += count;
  return static_cast<uLong>(count);
}

uLong ZCALLBACK WritePackageBytes(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T ZCALLBACK TellPackageBytes(voidpf, voidpf stream) {
  return static_cast<PackageBytes*>(stream)->position;
}

long ZCALLBACK SeekPackageBytes(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  auto* file = static_cast<PackageBytes*>(stream);
  uint64_t base = 0;
  if (origin == ZLIB_FILEFUNC_SEEK_CUR) base = file->position;
  if (origin == ZLIB_FILEFUNC_SEEK_END) base = file->bytes.size();
  // Offsets are unsigned and base is at most the size, so checking offset alone first keeps base +
  // offset from wrapping.
  if (offset > file->bytes.size() || base + offset > file->bytes.size()) return -1;
  file->position = base + offset;
  return 0;
}

int ZCALLBACK ClosePackageBytes(voidpf, voidpf) { return 0; }

int ZCALLBACK ErrorPackageBytes(voidpf, voidpf) { return 0; }

// The most bytes of a name a refusal quotes.
constexpr size_t kQuotedNameBytes = 48;
// The first piece of a part handed on; later ones grow with what went before, up to the largest.
constexpr uint64_t kFirstPiece = uint64_t{64} << 10;
constexpr uint64_t kLargestPiece = uint64_t{4} << 20;

constexpr const char* kInflatedTooMuch = "the workbook's parts inflate to more than the stand-in reads";

// Only ASCII letters fold; other bytes, including those of UTF-8 names, compare unchanged.
char FoldCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Compares two part names as the package does, letter case aside: below 0, 0 or above 0.
int CompareFolded(std::string_view a, std::string_view b) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    // As unsigned bytes, anything above 0x7F sorts after ASCII.
    const auto x = static_cast<unsigned char>(FoldCase(a[i]));
    const auto y = static_cast<unsigned char>(FoldCase(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  // A name that is a prefix of the other sorts first, so "xl" comes before "xl/".
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Closes the part minizip has open, once.
class OpenPart {
 public:
  explicit OpenPart(unzFile zip) : zip_(zip) {}
  ~OpenPart() { Close(); }
  OpenPart(const OpenPart&) = delete;
  OpenPart& operator=(const OpenPart&) = delete;

  // minizip's answer: UNZ_CRCERROR when all of the part was read and its CRC is not the one
  // declared.
  int Close() { return std::exchange(open_, false) ? unzCloseCurrentFile(zip_) : UNZ_OK; }

 private:
  unzFile zip_;
  bool open_ = true;
};

}  // namespace

std::string QuotedName(std::string_view name) {
  if (name.size() <= kQuotedNameBytes) return std::string(name);
  size_t cut = kQuotedNameBytes;
  // Back to the start of a UTF-8 character.
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  return std::string(name.substr(0, cut)) + "...";
}

std::runtime_error PartError(std::string_view name, std::string_view what) {
  return std::runtime_error("the part " + QuotedName(name) + " " + std::string(what));
}

Package::Package(std::string_view bytes, size_t partLimit, size_t inflateLimit, ReadBudget& budget)
    : source_(std::make_unique<PackageBytes>(PackageBytes{bytes})),
      names_(BudgetAllocator<char>(budget)),
      entries_(BudgetAllocator<PackageEntry>(budget)),
      read_(BudgetAllocator<char>(budget)),
      partLimit_(partLimit),
      inflateLeft_(inflateLimit) {
  zlib_filefunc64_def functions{OpenPackageBytes, ReadPackageBytes,  WritePackageBytes, TellPackageBytes,
                                SeekPackageBytes, ClosePackageBytes, ErrorPackageBytes, source_.get()};
  // The name is ignored, since OpenPackageBytes returns the byte view whatever it is given.
  zip_ = unzOpen2_64("workbook", &functions);
  if (zip_ == nullptr) throw std::runtime_error("it is not an .xlsx file (no zip package)");
  // The destructor does not run when the constructor throws, so the zip handle is closed here
  // before rethrowing, including for a BudgetExceeded from growing names_.
  try {
    Index();
  } catch (...) {
    unzClose(zip_);
    throw;
  }
}

Package::~Package() { unzClose(zip_); }

void Package::Index() {
  unz_global_info64 global{};
  if (unzGetGlobalInfo64(zip_, &global) != UNZ_OK)
    throw std::runtime_error("the package's directory does not read");
  // An empty directory leaves entries_ and read_ empty.
  if (global.number_entry == 0) return;
  int status = unzGoToFirstFile(zip_);
  for (; status == UNZ_OK; status = unzGoToNextFile(zip_)) {
    unz_file_info64 info{};
    // The first call only learns the name's length, so names_ can grow to hold it before the
    // second call fills it.
    if (unzGetCurrentFileInfo64(zip_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) break;
    const size_t nameStart = names_.size();
    names_.resize(nameStart + info.size_filename);
    unz64_file_pos position{};
    if (unzGetCurrentFileInfo64(zip_, &info, names_.data() + nameStart, info.size_filename, nullptr, 0,
                                nullptr, 0) != UNZ_OK ||
        unzGetFilePos64(zip_, &position) != UNZ_OK) {
      break;
    }
    // The saved directory position lets Read go straight back to this entry without scanning.
    entries_.push_back({nameStart, info.size_filename, position.pos_in_zip_directory, position.num_of_file,
                        info.uncompressed_size, static_cast<uint32_t>(info.crc)});
  }
  // A break above leaves status at UNZ_OK, so it also ends here as an unreadable directory.
  if (status != UNZ_END_OF_LIST_OF_FILE) throw std::runtime_error("the package's directory does not read");
  std::sort(entries_.begin(), entries_.end(), [&](const PackageEntry& a, const PackageEntry& b) {
    return CompareFolded(Name(a), Name(b)) < 0;
  });
  // After the case-folded sort, names equal apart from case are neighbours, so one adjacent check
  // finds any duplicate.
  const auto twice = std::adjacent_find(
      entries_.begin(), entries_.end(),
      [&](const PackageEntry& a, const PackageEntry& b) { return CompareFolded(Name(a), Name(b)) == 0; });
  if (twice != entries_.end()) {
    throw std::runtime_error("the package names the part " + QuotedName(Name(*twice)) + " twice");
  }
  read_.assign(entries_.size(), 0);
}

const PackageEntry* Package::Find(std::string_view name) const {
  // Without this, lower_bound would match an entry whose name is empty.
  if (name.empty()) return nullptr;
  const auto found = std::lower_bound(
      entries_.begin(), entries_.end(), name,
      [&](const PackageEntry& entry, std::string_view n) { return CompareFolded(Name(entry), n) < 0; });
  if (found == entries_.end() || CompareFolded(Name(*found), name) != 0) return nullptr;
  return &*found;
}

std::string_view Package::Name(const PackageEntry& entry) const {
  return std::string_view(names_).substr(entry.nameStart, entry.nameLength);
}

void Package::RefuseDeclaredTotal(std::span<const PackageEntry* const> parts) const {
  // Only checks; inflateLeft_ is charged by Read, and a part listed twice counts twice.
  uint64_t total = 0;
  for (const PackageEntry* part : parts) {
    if (part->size > partLimit_) throw PartError(Name(*part), "is too large");
    total += part->size;
    if (total > inflateLeft_) throw std::runtime_error(kInflatedTooMuch);
  }
}

void Package::Read(const PackageEntry& entry, PartSink& sink) {
  const std::string_view name = Name(entry);
  if (entry.size > partLimit_) throw PartError(name, "is too large");
  if (entry.size > inflateLeft_) throw std::runtime_error(kInflatedTooMuch);
  // What it inflates to is at most what it declares (minizip stops there), counted whole.
  inflateLeft_ -= entry.size;
  // Marked read before opening, so a part that fails to open or inflate still counts as read and
  // its size stays charged.
  read_[static_cast<size_t>(&entry - entries_.data())] = 1;
  unz64_file_pos position{entry.directoryPosition, entry.fileNumber};
  if (unzGoToFilePos64(zip_, &position) != UNZ_OK || unzOpenCurrentFile(zip_) != UNZ_OK) {
    throw PartError(name, "does not open");
  }
  OpenPart part(zip_);
  uint64_t total = 0;
  uLong crc = crc32(0, nullptr, 0);
  while (total < entry.size) {
    const auto wanted =
        static_cast<size_t>(std::min(entry.size - total, std::clamp(total, kFirstPiece, kLargestPiece)));
    char* room = sink.Room(wanted);
    size_t filled = 0;
    while (filled < wanted) {
      const int read = unzReadCurrentFile(zip_, room + filled, static_cast<unsigned>(wanted - filled));
      if (read < 0) throw PartError(name, "is damaged");
      // Zero means minizip has no more data, so the piece ends short.
      if (read == 0) break;
      filled += static_cast<size_t>(read);
    }
    // A piece that got nothing is not handed to the sink.
    if (filled == 0) break;
    crc = crc32_z(crc, reinterpret_cast<const Bytef*>(room), filled);
    total += filled;
    sink.Take(filled);
    // A short piece means the part ended early, and the size check below then refuses it.
    if (filled < wanted) break;
  }
  // A part that inflates to fewer bytes than declared leaves minizip's own CRC check out.
  if (part.Close() != UNZ_OK || total != entry.size || crc != entry.crc) throw PartError(name, "is damaged");
}

}  // namespace spreadsheet
