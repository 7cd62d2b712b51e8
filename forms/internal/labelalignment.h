// Internal, not part of the API: the label alignment setting (the base part's Align) as the
// base forms of both editions apply it to a label that is not auto-sized (QVBase's AlignLabel,
// QVBaseV1's style engine).
#pragma once

#include <cstdint>

#include "vcl/stdctrls.h"

namespace labelalignment {

// 0 centred, 1 left-justified, 2 right-justified; any other value leaves the alignment.
inline void Apply(vcl::TCustomLabel* label, int32_t setting) {
  switch (setting) {
    case 0:
      label->SetAlignment(vcl::taCenter);
      return;
    case 1:
      label->SetAlignment(vcl::taLeftJustify);
      return;
    case 2:
      label->SetAlignment(vcl::taRightJustify);
      return;
    default:
      return;
  }
}

}  // namespace labelalignment
