#include "vcl/clipbrd.h"

namespace vcl {

// Creates the one clipboard on the first call and returns it on every call.
TClipboard* Clipboard() {
  static TClipboard* clipboard = new TClipboard();
  return clipboard;
}

}  // namespace vcl
