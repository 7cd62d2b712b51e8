/*
 * Implements component ownership, two-way free-notification links and a process-wide registry of
 * palette entries. An owner lists what it owns in components_, and each owned component points
 * back through owner_. InsertComponent, RemoveComponent and DestroyComponents keep both sides in
 * step. FreeNotification records a link on both components, so either one's destructor can tell
 * the other and unlink itself before freeing what it owns and leaving its owner. The registry is a
 * function-local static whose list is guarded by its mutex.
 */
#include "vcl/component.h"

#include <algorithm>
#include <mutex>

#include "vcl/sysutils.h"

namespace vcl {

namespace {

// Erases one pointer, looking from the back: components usually go last first.
void EraseFromBack(std::vector<TComponent*>& list, TComponent* item) {
  // Searching in reverse finds the last match first; the list holds each pointer at most once.
  auto it = std::find(list.rbegin(), list.rend(), item);
  // std::next(it).base() is the forward iterator of the element it points at; a missing item
  // leaves the list unchanged.
  if (it != list.rend()) list.erase(std::next(it).base());
}

struct Palette {
  std::mutex mutex;
  std::vector<TRegisteredComponent> entries;
};

Palette& ThePalette() {
  // Built on first call; C++ makes that initialization thread-safe.
  static Palette palette;
  return palette;
}

}  // namespace

TComponent::TComponent(TComponent* owner) {
  if (owner != nullptr) owner->InsertComponent(this);
}

TComponent::~TComponent() {
  // Set first, so code run during teardown can see through ComponentState that this component is
  // going.
  state_ |= csDestroying;
  while (!freeNotifies_.empty()) {
    TComponent* other = freeNotifies_.back();
    // The entry is popped before the callbacks, so the loop always advances, even if Notification
    // unlinks more components.
    freeNotifies_.pop_back();
    other->ForgetFreeNotification(this);
    other->Notification(this, opRemove);
  }
  // Owned components go before this one leaves its owner, so they can still reach an intact owner.
  DestroyComponents();
  if (owner_ != nullptr) owner_->RemoveComponent(this);
}

TComponent* TComponent::Components(int index) const {
  // The valid range is 0 to ComponentCount() - 1; with 3 components, index 3 throws "List index
  // out of bounds (3)".
  if (index < 0 || index >= ComponentCount()) {
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  }
  return components_[static_cast<size_t>(index)];
}

int TComponent::ComponentIndex() const {
  if (owner_ == nullptr) return -1;
  const auto& list = owner_->components_;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  // An empty name matches nothing, not even a component whose own name is empty.
  if (name.empty()) return nullptr;
  for (TComponent* component : components_) {
    if (SameText(component->Name(), name)) return component;
  }
  return nullptr;
}

void TComponent::SetName(const AnsiString& name) { name_ = name; }

void TComponent::FreeNotification(TComponent* component) {
  if (component == nullptr || component == this) return;
  // Both sides check for duplicates, so the link stays symmetric and is stored at most once on
  // each side.
  if (std::find(freeNotifies_.begin(), freeNotifies_.end(), component) == freeNotifies_.end()) {
    freeNotifies_.push_back(component);
  }
  if (std::find(component->freeNotifies_.begin(), component->freeNotifies_.end(), this) ==
      component->freeNotifies_.end()) {
    component->freeNotifies_.push_back(this);
  }
}

void TComponent::RemoveFreeNotification(TComponent* component) {
  if (component == nullptr) return;
  ForgetFreeNotification(component);
  component->ForgetFreeNotification(this);
}

void TComponent::ForgetFreeNotification(TComponent* component) { EraseFromBack(freeNotifies_, component); }

void TComponent::InsertComponent(TComponent* component) {
  // The previous owner loses the component through Remove, which sends it no Notification.
  if (component->owner_ != nullptr) component->owner_->Remove(component);
  components_.push_back(component);
  component->owner_ = this;
  Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
  if (component->owner_ != this) return;
  // The owner is told while the component is still in its list.
  Notification(component, opRemove);
  Remove(component);
}

void TComponent::Remove(TComponent* component) {
  EraseFromBack(components_, component);
  component->owner_ = nullptr;
}

void TComponent::DestroyComponents() {
  while (!components_.empty()) {
    TComponent* component = components_.back();
    components_.pop_back();
    // owner_ is cleared first, so the destructor's RemoveComponent call is skipped for an entry
    // already popped.
    component->owner_ = nullptr;
    delete component;
  }
}

void TComponent::Notification(TComponent* component, TOperation operation) {
  // Drops the link to a departing component so it is never dereferenced afterwards.
  if (operation == opRemove) ForgetFreeNotification(component);
}

void RegisterComponents(const AnsiString& page, std::initializer_list<TComponentClass> classes) {
  Palette& palette = ThePalette();
  std::lock_guard<std::mutex> lock(palette.mutex);
  // Only the class name is stored, paired with the page.
  for (TComponentClass c : classes) palette.entries.push_back({page, c->ClassName()});
}

std::vector<TRegisteredComponent> RegisteredComponents() {
  Palette& palette = ThePalette();
  std::lock_guard<std::mutex> lock(palette.mutex);
  // Returns a copy taken under the lock.
  return palette.entries;
}

}  // namespace vcl
