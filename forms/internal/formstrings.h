// Internal to forms/: the two halves of TBaseTemplateFrm::LoadFormStrings, for its tests and
// fuzz target: the class chain whose records are asked, and the merge of one class's records
// into the set merged so far. QVBase only.
#pragma once

#include <string>
#include <vector>

#include "edition/export.h"
#if QV_EDITION_V1
#error "the form string resources belong to QVBase only"
#endif

#include "core/qviniplus.h"
#include "vcl/component.h"

namespace formstrings {

// The component's class name, then its parents' up to (without) the first named
// "TBaseTemplateFrm", "TForm", "TFrame" or "TObject".
std::vector<std::string> ClassChain(const vcl::TComponent* component);

// Merges one class's records into merged, moving them out of classStrings: a section merged
// lacks goes in whole (duplicates included); into a section it has, each record replaces the
// first record of the same "property" (FindRecordByProperty) or is appended. Sections go in
// byte order of their names.
void Merge(QVIniPlus& merged, QVIniPlus&& classStrings);

}  // namespace formstrings
