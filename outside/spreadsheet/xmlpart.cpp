/*
 * Parses an XML part with expat while charging every block expat allocates to the read's budget:
 * each call into expat runs inside an ExpatBudgetScope, which points the thread's budget at the
 * parser's own, and each block carries a header naming its size and budget so that freeing or
 * growing it settles with the same budget. Expat's callbacks pass elements and text to the handler
 * through Run, which keeps anything thrown and stops the parse; Check then rethrows it once the
 * expat call has returned. A part is read by constructing the parser, calling Room and Take for
 * each piece, then Finish.
 */
#include "outside/spreadsheet/xmlpart.h"

#include <climits>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>
#include <utility>

namespace spreadsheet {

namespace {

// Expat joins a namespace URI and a local name with this character; LocalName and Attribute split
// at its last occurrence.
constexpr char kNamespaceSeparator = '|';

// The budget expat's memory functions charge: the parser's, while the reader is in expat on this
// thread (expat's memory functions take no argument of their own).
thread_local ReadBudget* xmlpartBudget = nullptr;

// Sets the budget expat charges for the calls made in its scope.
class ExpatBudgetScope {
 public:
  // The outer budget is kept and put back on leaving, so scopes can nest.
  explicit ExpatBudgetScope(ReadBudget& budget) : outer_(std::exchange(xmlpartBudget, &budget)) {}
  ~ExpatBudgetScope() { xmlpartBudget = outer_; }
  ExpatBudgetScope(const ExpatBudgetScope&) = delete;
  ExpatBudgetScope& operator=(const ExpatBudgetScope&) = delete;

 private:
  ReadBudget* outer_;
};

// Each block expat allocates starts with its size and the budget it was charged to.
struct alignas(alignof(std::max_align_t)) XmlBlockHeader {
  size_t size;
  ReadBudget* budget;
};

// Half of the largest size_t keeps sizeof(XmlBlockHeader) + size from wrapping.
constexpr size_t kMostXmlBlock = ~size_t{0} / 2;

size_t XmlBlockFootprint(size_t size) { return ReadBudget::Footprint(sizeof(XmlBlockHeader) + size); }

void* XmlMalloc(size_t size) {
  ReadBudget* budget = xmlpartBudget;
  // With no budget in scope this returns null, which expat treats as memory running out; the block
  // is charged before malloc and released again if malloc fails.
  if (budget == nullptr || size > kMostXmlBlock || !budget->TryCharge(XmlBlockFootprint(size)))
    return nullptr;
  auto* header = static_cast<XmlBlockHeader*>(std::malloc(sizeof(XmlBlockHeader) + size));
  if (header == nullptr) {
    budget->Release(XmlBlockFootprint(size));
    return nullptr;
  }
  *header = {size, budget};
  return header + 1;
}

void XmlFree(void* block) {
  if (block == nullptr) return;
  auto* header = static_cast<XmlBlockHeader*>(block) - 1;
  // Released to the budget recorded in the block, not the one in scope when expat frees it.
  header->budget->Release(XmlBlockFootprint(header->size));
  std::free(header);
}

// The new block is charged whole before the old one is given back: a move holds both.
void* XmlRealloc(void* block, size_t size) {
  if (block == nullptr) return XmlMalloc(size);
  auto* header = static_cast<XmlBlockHeader*>(block) - 1;
  ReadBudget* budget = header->budget;
  const size_t old = header->size;
  // For example, growing a block from 100 to 200 bytes briefly charges both footprints.
  if (size > kMostXmlBlock || !budget->TryCharge(XmlBlockFootprint(size))) return nullptr;
  auto* moved = static_cast<XmlBlockHeader*>(std::realloc(header, sizeof(XmlBlockHeader) + size));
  // When realloc fails the old block is untouched and stays charged at its old size.
  if (moved == nullptr) {
    budget->Release(XmlBlockFootprint(size));
    return nullptr;
  }
  budget->Release(XmlBlockFootprint(old));
  moved->size = size;
  return moved + 1;
}

const XML_Memory_Handling_Suite kXmlMemory = {XmlMalloc, XmlRealloc, XmlFree};

// For example, "uri|sheet" gives "sheet"; a name with no separator is returned whole.
std::string_view LocalName(const char* name) {
  const std::string_view whole(name);
  const size_t bar = whole.rfind(kNamespaceSeparator);
  return bar == std::string_view::npos ? whole : whole.substr(bar + 1);
}

}  // namespace

// Expat's list alternates names and values and ends with null. A prefixed attribute such as r:id
// arrives as "uri|id" and is found only with withNamespace true; a plain id only with it false.
const char* Attribute(const char** attributes, std::string_view local, bool withNamespace) {
  for (size_t i = 0; attributes[i] != nullptr; i += 2) {
    const std::string_view name(attributes[i]);
    const size_t bar = name.rfind(kNamespaceSeparator);
    const bool hasNamespace = bar != std::string_view::npos;
    if (hasNamespace == withNamespace && name.substr(hasNamespace ? bar + 1 : 0) == local)
      return attributes[i + 1];
  }
  return nullptr;
}

XmlPartParser::XmlPartParser(XmlHandler& handler, ReadBudget& budget) : handler_(handler), budget_(budget) {
  const ExpatBudgetScope scope(budget_);
  const XML_Char separator[] = {kNamespaceSeparator, '\0'};
  parser_ = XML_ParserCreate_MM("UTF-8", &kXmlMemory, separator);
  if (parser_ == nullptr) {
    // The parser's own first allocations are charged to the budget in scope, so a failed creation
    // is blamed on the budget when it is exceeded.
    if (budget_.Exceeded()) throw BudgetExceeded();
    throw std::bad_alloc();
  }
  XML_SetUserData(parser_, this);
  XML_SetElementHandler(parser_, OnStart, OnEnd);
  XML_SetCharacterDataHandler(parser_, OnText);
  XML_SetStartDoctypeDeclHandler(parser_, OnDoctype);
}

XmlPartParser::~XmlPartParser() {
  const ExpatBudgetScope scope(budget_);
  XML_ParserFree(parser_);
}

char* XmlPartParser::Room(size_t size) {
  const ExpatBudgetScope scope(budget_);
  // XML_GetBuffer takes an int, so a larger piece is refused here and Check reports it.
  void* room = size > INT_MAX ? nullptr : XML_GetBuffer(parser_, static_cast<int>(size));
  if (room == nullptr) Check(XML_STATUS_ERROR);
  return static_cast<char*>(room);
}

void XmlPartParser::Take(size_t size) {
  const ExpatBudgetScope scope(budget_);
  Check(XML_ParseBuffer(parser_, static_cast<int>(size), XML_FALSE));
}

void XmlPartParser::Finish() {
  const ExpatBudgetScope scope(budget_);
  // A last call with no bytes tells expat the part has ended; a document left unclosed fails here.
  Check(XML_ParseBuffer(parser_, 0, XML_TRUE));
}

void XmlPartParser::Check(XML_Status status) {
  // A step's failure is checked first: once Run has stopped the parser, expat's own error code
  // only says it was aborted.
  if (failure_) Rethrow();
  if (status == XML_STATUS_OK) return;
  const XML_Error error = XML_GetErrorCode(parser_);
  // XML_ERROR_NONE covers a Room refused without an expat error, such as a piece over INT_MAX.
  if (error == XML_ERROR_NO_MEMORY || error == XML_ERROR_NONE) {
    if (budget_.Exceeded()) throw XmlRefusal(std::string("does not read: ") + BudgetExceeded().what());
    throw std::bad_alloc();
  }
  throw XmlRefusal(std::string("is no XML: ") + XML_ErrorString(error));
}

void XmlPartParser::Rethrow() {
  try {
    std::rethrow_exception(failure_);
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception& refusal) {
    throw XmlRefusal(std::string("does not read: ") + refusal.what());
  }
}

// Runs a step from one of expat's callbacks: nothing thrown crosses expat; what a step throws
// stops the parse and is kept for Check to pass on (through Rethrow).
template <class Step>
void XmlPartParser::Run(Step step) noexcept {
  // Expat may still call back after the stop is asked; those calls do nothing.
  if (failure_) return;
  try {
    step();
  } catch (...) {
    failure_ = std::current_exception();
    // XML_FALSE makes the stop final, so the pending parse call returns an error that Check sees.
    XML_StopParser(parser_, XML_FALSE);
  }
}

void XMLCALL XmlPartParser::OnStart(void* self, const XML_Char* name, const XML_Char** attributes) {
  auto& parser = *static_cast<XmlPartParser*>(self);
  parser.Run([&] {
    // Counted before the handler runs, so for example the 257th nested element is refused; OnEnd
    // lowers the count again.
    if (++parser.depth_ > kMaxElementDepth)
      throw std::runtime_error("it nests elements deeper than the stand-in reads");
    parser.handler_.Start(LocalName(name), attributes);
  });
}

void XMLCALL XmlPartParser::OnEnd(void* self, const XML_Char* name) {
  auto& parser = *static_cast<XmlPartParser*>(self);
  parser.Run([&] {
    --parser.depth_;
    parser.handler_.End(LocalName(name));
  });
}

void XMLCALL XmlPartParser::OnText(void* self, const XML_Char* text, int length) {
  auto& parser = *static_cast<XmlPartParser*>(self);
  // Expat may split one run of text over several calls.
  parser.Run([&] { parser.handler_.Text(std::string_view(text, static_cast<size_t>(length))); });
}

void XMLCALL XmlPartParser::OnDoctype(void* self, const XML_Char*, const XML_Char*, const XML_Char*, int) {
  auto& parser = *static_cast<XmlPartParser*>(self);
  // Refusing at the start of the declaration means no entity in it is ever declared.
  parser.Run([] { throw std::runtime_error("it declares a document type"); });
}

}  // namespace spreadsheet
