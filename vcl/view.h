// The one point through which every change a user could see passes: a control placed on a
// parent or removed, a property that is drawn, the focus, a form shown or hidden (modally or
// not). Nothing is drawn here; a view (a window backend, a test) installs an observer and reads
// the model's state when told. The model never asks a view for anything.
#pragma once

#include <functional>

#include "vcl/export.h"

namespace vcl {

class TComponent;

enum class TViewChange {
  Placed,      // the control got a parent (or another one)
  Removed,     // the control left its parent or was destroyed
  Changed,     // a drawn property changed; property names it ("Caption", "Bounds", "Items", ...)
  Focused,     // the control became the screen's active control
  FormShown,   // the form was shown (modally when its ShowModal runs)
  FormHidden,  // the form was hidden or its modal loop ended
};

struct VCL_API TViewEvent {
  TViewChange change;
  TComponent* component;
  const char* property;  // for Changed, else null
};

using TViewObserver = std::function<void(const TViewEvent& event)>;

// Installs the observer of every later change (an empty one removes it). UI thread only.
VCL_API void SetViewObserver(TViewObserver observer);
// Tells the observer, if any, of a change.
VCL_API void NotifyView(TViewChange change, TComponent* component, const char* property = nullptr);

}  // namespace vcl
