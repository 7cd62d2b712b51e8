// CSV export of record lists.
//
// SavePropertiesAsCsv writes a header line of the column names, each in double quotes, then one
// line per record with the record's values under those columns, fields joined by "," and lines
// by CR LF. The text is written unchanged (bytes of the local code page, no BOM) through
// platform::ReplaceWholeFile: a path text is mapped to the native path, and a failed write
// leaves an existing file whole. The result says whether the file was written; on failure the
// last error names the file and the reason.
//
// QVBase takes a QVPropertyVector, drops empty pieces of the column list and writes no line
// break after the last record; QVBaseV1 takes a list of std::map records, keeps empty pieces and
// ends every record line with CR LF. Both read the values through the record's index operator,
// so a record that lacks a column gains that field, empty.
#pragma once

#include <string>

#include "edition/export.h"

#if QV_EDITION_V1
#include "util/stlutil.h"
#else
#include "core/qvproperty.h"
#endif

// The value as one CSV field: every double quote doubled, every CR, LF and CR LF written as
// CR LF, and the whole enclosed in double quotes when the value holds a double quote, a comma,
// a CR or an LF. Blanks, TABs and semicolons cause no quoting.
std::string CsvQuoteField(const std::string& value);

#if QV_EDITION_V1
// The column list is cut at the separator by STLUtil::ParseString, empty pieces kept ("A;;B"
// names three columns, an empty list one column with the empty name).
bool SavePropertiesAsCsv(STLUtil::RecordList& records, const std::string& path, const std::string& columns,
                         const std::string& separator);
#else
// The column list is cut at the separator without empty pieces; an empty column list or
// separator gives no columns.
bool SavePropertiesAsCsv(QVPropertyVector& records, const QVString& path, const QVString& columns,
                         const QVString& separator);
#endif
