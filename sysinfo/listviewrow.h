// One row of texts added to a list view as an item: the first text its caption, the others its
// sub-items (columns 1 to n-1), optionally mapped into the current language.
//
// Mapping goes through GetMappedText (sysinfo/messagetext.h) and passes on the language client's
// failures; a failure leaves the list view as it was. Runs on the thread of the windows. QVBase
// only.
#pragma once

#include <string>
#include <vector>

#include "edition/export.h"
#if QV_EDITION_V1
#error "the list-view row over the language database belongs to QVBase only"
#endif

#include "vcl/listview.h"

// Adds one item to listView (not null) for a row of at least one text; an empty row adds
// nothing. With translate, the caption and the texts at even positions (2, 4, ...) are mapped
// into the current language and those at odd positions are added as they are; without it every
// text is added as it is.
void AddListViewRow(const std::vector<std::string>& row, vcl::TCustomListView* listView, bool translate);
