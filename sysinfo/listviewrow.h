// One row of texts added to a list view as an item: the first text its caption, the others its
// sub-items (columns 1 to n-1), optionally mapped into the current language.
//
// Mapping goes through GetMappedText (sysinfo/messagetext.h: the language database in QVBase,
// the calling thread's language object in QVBaseV1) and passes on its failures; a failure leaves
// the list view as it was. Runs on the thread of the windows.
#pragma once

#include <string>
#include <vector>

#include "edition/export.h"

#include "vcl/listview.h"

// Adds one item to listView (not null) for a row of at least one text; an empty row adds
// nothing. With translate, the caption and the texts at even positions (2, 4, ...) are mapped
// into the current language and those at odd positions are added as they are; without it every
// text is added as it is.
void AddListViewRow(const std::vector<std::string>& row, vcl::TCustomListView* listView, bool translate);
