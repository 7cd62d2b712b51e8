// Compares the names a shared library exports with the list that says what it must export.
// A list line is a qualified name without parameters ("StrUtil::Trim"); lines starting with '#'
// are comments. Symbols of the standard library, type information and vtables are ignored, and so
// are the markers AddressSanitizer adds beside exported variables (__odr_asan.*) and the static
// variables of inline functions ("TQVEdit::StaticClass()::meta"), which belong to no API.
//
// The library's table of dynamic symbols is read from the file itself, names demangled by the C++
// run-time: one process, where readelf and a script would take three (a process costs more here
// than the comparison).
//
// Usage: check_exports LIBRARY LIST
// Prints the names missing from either side, sorted, and fails; on success one line.
#include <cxxabi.h>
#include <elf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

struct Table {
  std::vector<std::string> names;  // defined global or weak symbols, demangled
  std::string error;
};

// The library's bytes, mapped for reading: only the pages read are touched.
class MappedFile {
 public:
  explicit MappedFile(const char* path) {
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat status {};
    if (fstat(fd, &status) == 0 && status.st_size > 0) {
      void* at = mmap(nullptr, static_cast<size_t>(status.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (at != MAP_FAILED) bytes_ = std::string_view(static_cast<const char*>(at), static_cast<size_t>(status.st_size));
    }
    close(fd);
  }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile() {
    if (!bytes_.empty()) munmap(const_cast<char*>(bytes_.data()), bytes_.size());
  }
  std::string_view bytes() const { return bytes_; }

 private:
  std::string_view bytes_;
};

template <typename T>
bool At(std::string_view file, size_t offset, T* out) {
  if (offset > file.size() || file.size() - offset < sizeof(T)) return false;
  std::memcpy(out, file.data() + offset, sizeof(T));
  return true;
}

std::string Demangled(const char* name) {
  int status = -1;
  std::unique_ptr<char, decltype(&std::free)> text(abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
  return status == 0 && text ? std::string(text.get()) : std::string(name);
}

// The symbols of .dynsym that the library defines (not undefined, not absolute), global or weak
// (not unique), not indirect functions: what nm marks T, W, B, D, R or V.
Table DynamicSymbols(std::string_view file) {
  Table table;
  Elf64_Ehdr header;
  if (!At(file, 0, &header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
      header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_shentsize != sizeof(Elf64_Shdr)) {
    table.error = "not a 64-bit ELF file";
    return table;
  }
  std::vector<Elf64_Shdr> sections(header.e_shnum);
  for (size_t i = 0; i < sections.size(); ++i) {
    if (!At(file, header.e_shoff + i * sizeof(Elf64_Shdr), &sections[i])) {
      table.error = "its section headers are cut short";
      return table;
    }
  }
  for (const Elf64_Shdr& section : sections) {
    if (section.sh_type != SHT_DYNSYM) continue;
    if (section.sh_link >= sections.size()) break;
    const Elf64_Shdr& strings = sections[section.sh_link];
    for (size_t offset = sizeof(Elf64_Sym); offset + sizeof(Elf64_Sym) <= section.sh_size; offset += sizeof(Elf64_Sym)) {
      Elf64_Sym symbol;
      if (!At(file, section.sh_offset + offset, &symbol) || symbol.st_name >= strings.sh_size) {
        table.error = "its symbol table is cut short";
        return table;
      }
      const int binding = ELF64_ST_BIND(symbol.st_info);
      if (symbol.st_shndx == SHN_UNDEF || symbol.st_shndx == SHN_ABS) continue;
      if (binding != STB_GLOBAL && binding != STB_WEAK) continue;
      if (ELF64_ST_TYPE(symbol.st_info) == STT_GNU_IFUNC) continue;
      if (strings.sh_offset > file.size() || file.size() - strings.sh_offset < strings.sh_size) {
        table.error = "its string table is cut short";
        return table;
      }
      const std::string_view rest = file.substr(strings.sh_offset + symbol.st_name, strings.sh_size - symbol.st_name);
      const std::string name(rest.substr(0, rest.find('\0')));
      if (!name.empty()) table.names.push_back(Demangled(name.c_str()));
    }
    return table;
  }
  table.error = "no table of dynamic symbols";
  return table;
}

// Whether a name is the standard library's: it starts with std:: or __gnu_cxx::, or does so after
// a return type (a blank before the parameters' parenthesis), or after a decltype return type.
bool InStandardLibrary(std::string_view name) {
  const auto standard = [](std::string_view at) { return at.starts_with("std::") || at.starts_with("__gnu_cxx::"); };
  const std::string_view head = name.substr(0, name.find('('));
  if (standard(name)) return true;
  for (size_t blank = head.find(' '); blank != std::string_view::npos; blank = head.find(' ', blank + 1)) {
    if (standard(name.substr(blank + 1))) return true;
  }
  if (!name.starts_with("decltype (")) return false;
  for (size_t close = name.find(") ", 10); close != std::string_view::npos; close = name.find(") ", close + 1)) {
    if (standard(name.substr(close + 2))) return true;
  }
  return false;
}

// The API name of an exported symbol, or "" when it belongs to no API. Plain comparisons, no
// regular expression: a matcher that recurses per character overflows the stack on the long
// names of template instances.
std::string ApiName(std::string name) {
  for (std::string_view prefix : {"typeinfo", "vtable", "VTT", "guard variable", "__odr_asan.", "__odr_asan_"}) {
    if (name.starts_with(prefix)) return "";
  }
  for (std::string_view exact : {"_init", "_fini", "_edata", "_end", "__bss_start"}) {
    if (name == exact) return "";
  }
  if (name.find(")::") != std::string::npos || InStandardLibrary(name)) return "";
  name.erase(std::min(name.find('('), name.size()));
  for (size_t at; (at = name.find("[abi:cxx11]")) != std::string::npos;) name.erase(at, 11);
  return name;
}

// Prints the heading and, sorted, the names of one set that the other lacks; true when any.
bool Report(const std::string& heading, const std::set<std::string>& these, const std::set<std::string>& those) {
  bool any = false;
  for (const std::string& name : these) {
    if (those.count(name) != 0) continue;
    if (!any) std::printf("%s\n", heading.c_str());
    any = true;
    std::printf("%s\n", name.c_str());
  }
  return any;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: check_exports LIBRARY LIST\n");
    return 2;
  }
  const std::string library = argv[1];
  const std::string lib = library.substr(library.rfind('/') + 1);
  const MappedFile file(argv[1]);
  std::ifstream listIn(argv[2]);
  if (file.bytes().empty() || !listIn) {
    std::fprintf(stderr, "check_exports: cannot read %s\n", file.bytes().empty() ? argv[1] : argv[2]);
    return 1;
  }
  const Table table = DynamicSymbols(file.bytes());
  if (!table.error.empty()) {
    std::fprintf(stderr, "check_exports: %s: %s\n", argv[1], table.error.c_str());
    return 1;
  }
  std::set<std::string> expected;
  for (std::string line; std::getline(listIn, line);) {
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    expected.insert(line.substr(first, line.find_last_not_of(" \t") + 1 - first));
  }
  std::set<std::string> actual;
  for (const std::string& symbol : table.names) {
    std::string name = ApiName(symbol);
    if (!name.empty()) actual.insert(std::move(name));
  }
  bool failed = Report("not exported by " + lib + ":", expected, actual);
  failed = Report("exported by " + lib + " but not listed:", actual, expected) || failed;
  if (failed) return 1;
  std::printf("%s: %zu names exported as listed\n", lib.c_str(), expected.size());
  return 0;
}
