// Writes a workbook as an .xlsx file with libxlsxwriter: its sheets in order under their names,
// texts as strings, numbers as numbers, and cells in the text format with the number format
// "@" (empty ones too). The file is made in memory and read back with the stand-in's reader:
// every part whole and the sheets, their names and the places of their values as written (the
// writes of libxlsxwriter's parts fail unseen on a full disk). Only then does it replace the file
// at the path whole (platform/paths.h), so a failed save leaves the old file as it was.
#pragma once

#include <string>
#include <string_view>

#include "outside/spreadsheet/sheet.h"

namespace spreadsheet {

// Writes the workbook to the path text. An empty result on success, otherwise the reason.
std::string WriteWorkbookFile(std::string_view path, const Workbook& workbook);

}  // namespace spreadsheet
