// TComponent: ownership, names and free notifications.
//
// An owner frees what it owns when it is destroyed, last first. A component that goes sends
// Notification(itself, opRemove) to every component that asked for its free notification and to
// its owner, and leaves its owner's list; nothing else is told, so freeing a form of n components
// takes time linear in n. Components live on the heap; delete frees one (and what it owns).
//
// RegisterComponents records palette pages and classes, as the form designer receives them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "vcl/export.h"
#include "vcl/object.h"

namespace vcl {

enum TOperation { opInsert, opRemove };

using TComponentState = uint8_t;
inline constexpr TComponentState csDestroying = 0x1;

class VCL_API TComponent : public TPersistent {
  VCL_CLASS(TComponent, TPersistent)
  explicit TComponent(TComponent* owner);
  ~TComponent() override;

  TComponent* Owner() const { return owner_; }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  // The owned component at index, in creation order; EListError outside the list.
  TComponent* Components(int index) const;
  // This component's index in its owner's list, or -1.
  int ComponentIndex() const;
  // The owned component of that name (letter case ignored), or null.
  TComponent* FindComponent(std::string_view name) const;

  const AnsiString& Name() const { return name_; }
  virtual void SetName(const AnsiString& name);
  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }
  TComponentState ComponentState() const { return state_; }

  // Asks for Notification(component, opRemove) when component goes, and tells component the
  // same of this one.
  void FreeNotification(TComponent* component);
  void RemoveFreeNotification(TComponent* component);

  void InsertComponent(TComponent* component);
  void RemoveComponent(TComponent* component);
  // Frees every owned component, last first.
  void DestroyComponents();

 protected:
  virtual void Notification(TComponent* component, TOperation operation);

 private:
  void Remove(TComponent* component);
  void ForgetFreeNotification(TComponent* component);

  TComponent* owner_ = nullptr;
  std::vector<TComponent*> components_;
  std::vector<TComponent*> freeNotifies_;
  AnsiString name_;
  int tag_ = 0;
  TComponentState state_ = 0;
};

using TComponentClass = TClass;

// One palette entry: the page and the class registered on it.
struct VCL_API TRegisteredComponent {
  AnsiString page;
  AnsiString className;
  bool operator==(const TRegisteredComponent&) const = default;
};

VCL_API void RegisterComponents(const AnsiString& page, std::initializer_list<TComponentClass> classes);
// The entries registered so far, in order.
VCL_API std::vector<TRegisteredComponent> RegisteredComponents();

}  // namespace vcl
