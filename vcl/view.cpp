/*
 * Holds the single observer in a function-local static and forwards each change to it only when
 * one is set.
 */
#include "vcl/view.h"

#include <utility>

namespace vcl {

namespace {

TViewObserver& Observer() {
  static TViewObserver observer;
  return observer;
}

}  // namespace

void SetViewObserver(TViewObserver observer) { Observer() = std::move(observer); }

void NotifyView(TViewChange change, TComponent* component, const char* property) {
  if (Observer()) Observer()(TViewEvent{change, component, property});
}

}  // namespace vcl
