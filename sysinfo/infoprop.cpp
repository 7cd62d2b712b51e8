/*
 * Builds TInfoProp's text form by appending each section's header and its pairs, written by
 * STLUtil::ToString, to a buffer that grows in blocks.
 */
#include "sysinfo/infoprop.h"

#include "text/recordtext.h"
#include "util/stringbuffer.h"

namespace {

// The block sizes of the text's buffer.
constexpr int32_t kFirstPropBlock = 5120;
constexpr int32_t kNextBlocks = 3072;

}  // namespace

TInfoProp::TInfoProp() : lineSeparator("\r\n"), fieldSeparator(recordtext::kFieldSeparator) {}

TInfoProp::~TInfoProp() = default;

std::string TInfoProp::ToString() const {
  TStringBuffer out(kFirstPropBlock, kNextBlocks);
  // The std::map yields the sections in byte order of their names, whatever order they were set
  // in.
  for (const auto& [name, pairs] : sections) {
    out.Append('[');
    out.Append(name);
    out.Append(']');
    out.Append(lineSeparator);
    out.Append(STLUtil::ToString(pairs, fieldSeparator, false));
    out.Append(lineSeparator);
  }
  return out.ToString();
}

// operator[] creates a new section, or replaces every pair of an existing one rather than merging.
void TInfoProp::SetSection(const std::string& name, const STLUtil::StringMap& pairs) { sections[name] = pairs; }
