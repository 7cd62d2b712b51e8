// Internal to forms/: the class table of the form texts. Which steps each class of component
// takes when its form gets its texts (TBaseTemplateFrm::SetComponetsStrings), as data: the rows
// of steps, and the dispatch table of 54 classes tested in order, each pointing at its row (an
// empty row for the menus, action lists and actions). QVBase only.
#pragma once

#include <cstdint>
#include <span>

#include "edition/export.h"
#if QV_EDITION_V1
#error "the class table of the form texts belongs to QVBase only"
#endif

#include "vcl/component.h"

namespace classtable {

// One step of a row: a text property by its key name, a list, a collection's captions, a value
// of the code page, or a fixed setting.
enum class Step : uint8_t {
  kFontCharset,
  kLanguage,
  kFontSize,
  kImeName,
  kParentFont,  // ParentFont true: no step, not counted in the result
  kCaption,
  kHint,
  kHelpKeyword,
  kText,
  kCtrlName,
  kStr,
  kSimpleText,
  kTitle,
  kFilter,
  kPictureFilter,  // Filter that takes an empty content
  kLines,
  kItems,
  kItemsExCaptions,
  kColumnsCaptions,
};

// A class of the dispatch table, by its class record's name, and its row.
struct Entry {
  const char* name;
  std::span<const Step> row;
};

// The 54 classes in the order of their tests.
std::span<const Entry> DispatchTable();

// The first entry whose class the component is of (that class or one derived from it), or null.
// Since only the list edit derives from another class of the table, and stands before it, the
// first is the one of the most derived class of the component's class chain that the table
// names: the chain's class records are looked up by name, as the class library compares them.
const Entry* FindEntry(const vcl::TComponent* component);

}  // namespace classtable
