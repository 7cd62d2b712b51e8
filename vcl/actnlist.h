// Action lists and actions: their classes (the library registers and styles by class).
#pragma once

#include "vcl/component.h"
#include "vcl/controls.h"
#include "vcl/export.h"

namespace vcl {

// Declares the action and action-list classes as bare components. TBasicAction, TContainedAction,
// TCustomAction and TAction form one chain, and TCustomActionList and TActionList form another;
// both chains are rooted in TComponent. Each class adds only its VCL_CLASS registration and a
// constructor that passes the owner to its base, so any behavior comes from TComponent.
class VCL_API TBasicAction : public TComponent {
  VCL_CLASS(TBasicAction, TComponent)
  explicit TBasicAction(TComponent* owner) : TComponent(owner) {}
};

class VCL_API TContainedAction : public TBasicAction {
  VCL_CLASS(TContainedAction, TBasicAction)
  explicit TContainedAction(TComponent* owner) : TBasicAction(owner) {}
};

class VCL_API TCustomAction : public TContainedAction {
  VCL_CLASS(TCustomAction, TContainedAction)
  explicit TCustomAction(TComponent* owner) : TContainedAction(owner) {}
};

class VCL_API TAction : public TCustomAction {
  VCL_CLASS(TAction, TCustomAction)
  explicit TAction(TComponent* owner) : TCustomAction(owner) {}
};

class VCL_API TCustomActionList : public TComponent {
  VCL_CLASS(TCustomActionList, TComponent)
  explicit TCustomActionList(TComponent* owner) : TComponent(owner) {}
};

class VCL_API TActionList : public TCustomActionList {
  VCL_CLASS(TActionList, TCustomActionList)
  explicit TActionList(TComponent* owner) : TCustomActionList(owner) {}
};

}  // namespace vcl
