// An XML part as the workbook reader parses it: expat in namespace mode, fed the part's bytes in
// pieces, every block the parser allocates charged to the read's budget, elements nested at most
// kMaxElementDepth deep, and a document type declaration refused (so no entity is declared).
#pragma once

#include <expat.h>

#include <cstddef>
#include <exception>
#include <stdexcept>
#include <string_view>

#include "outside/spreadsheet/package.h"
#include "outside/spreadsheet/readbudget.h"

namespace spreadsheet {

// The deepest elements nest in any part read.
inline constexpr size_t kMaxElementDepth = 256;

// What a part's parser does with its elements; a step refuses the part by throwing.
class XmlHandler {
 public:
  virtual ~XmlHandler() = default;
  // The element's local name (its namespace left out) and expat's attribute list.
  virtual void Start(std::string_view element, const char** attributes) = 0;
  virtual void End(std::string_view) {}
  virtual void Text(std::string_view) {}
};

// The value of the attribute with that local name, with or without a namespace as asked; null
// when the element has none.
const char* Attribute(const char** attributes, std::string_view local, bool withNamespace = false);

// Why a part's XML is refused, without the part's name: "is no XML: ..." or "does not read: ...".
class XmlRefusal : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses a part as the package inflates it into the parser's own buffer.
class XmlPartParser : public PartSink {
 public:
  // Throws BudgetExceeded when the parser does not fit the budget.
  XmlPartParser(XmlHandler& handler, ReadBudget& budget);
  ~XmlPartParser() override;
  XmlPartParser(const XmlPartParser&) = delete;
  XmlPartParser& operator=(const XmlPartParser&) = delete;

  // The room for the next piece, in the parser's buffer, and the parse of the piece written
  // there; then the end of the part. Throw XmlRefusal for what is no XML or what the handler
  // refuses, std::bad_alloc when memory runs out before the budget does.
  char* Room(size_t size) override;
  void Take(size_t size) override;
  void Finish();

 private:
  // Throws for a parse that did not end well.
  void Check(XML_Status status);
  template <class Step>
  void Run(Step step) noexcept;
  [[noreturn]] void Rethrow();

  static void XMLCALL OnStart(void* self, const XML_Char* name, const XML_Char** attributes);
  static void XMLCALL OnEnd(void* self, const XML_Char* name);
  static void XMLCALL OnText(void* self, const XML_Char* text, int length);
  static void XMLCALL OnDoctype(void* self, const XML_Char*, const XML_Char*, const XML_Char*, int);

  XmlHandler& handler_;
  ReadBudget& budget_;
  XML_Parser parser_ = nullptr;
  size_t depth_ = 0;
  // What a step threw, passed on once the parser has stopped.
  std::exception_ptr failure_;
};

}  // namespace spreadsheet
