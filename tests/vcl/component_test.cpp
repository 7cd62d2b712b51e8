/*
 * Tests ownership and free notification in TComponent. Each TProbe logs its destruction and every
 * Notification it receives into a vector owned by the test. Each test deletes a component and
 * compares the log with the order it expects. The cases cover an owner freeing the components it
 * owns, a freed component telling its owner and its subscribers, and a windowed control freeing
 * child controls that another component owns.
 */
#include "vcl/component.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "vcl/controls.h"
#include "vcl/stdctrls.h"

namespace {

using namespace vcl;

// A component that logs its destruction and the notifications it receives.
class TProbe : public TComponent {
  VCL_CLASS(TProbe, TComponent)
  TProbe(TComponent* owner, std::string name, std::vector<std::string>* log) : TComponent(owner), log_(log) {
    SetName(name);
  }
  // The derived destructor body runs before TComponent's, so this probe logs its own line before
  // anything it owns is freed, while Name() is still set.
  ~TProbe() override { log_->push_back("~" + Name()); }

 protected:
  // The base Notification runs first, then the probe logs a line such as "Owner removes Watched",
  // with "inserts" for any other operation.
  void Notification(TComponent* component, TOperation operation) override {
    TComponent::Notification(component, operation);
    log_->push_back(Name() + (operation == opRemove ? " removes " : " inserts ") + component->Name());
  }

 private:
  // The probe does not own this vector; each test declares it before any probe, so it outlives
  // every probe that writes to it.
  std::vector<std::string>* log_;
};

TEST(ComponentTest, AnOwnerFreesWhatItOwnsLastFirst) {
  std::vector<std::string> log;
  auto* owner = new TProbe(nullptr, "Owner", &log);
  auto* a = new TProbe(owner, "A", &log);
  new TProbe(owner, "B", &log);
  new TProbe(a, "A1", &log);
  // Only direct children count: A1 is owned by A, so the owner holds A and B.
  EXPECT_EQ(owner->ComponentCount(), 2);
  EXPECT_EQ(owner->Components(1)->Name(), "B");
  // The lowercase "b" still finds B, so the lookup ignores case.
  EXPECT_EQ(owner->FindComponent("b"), owner->Components(1));
  EXPECT_THROW(owner->Components(2), EListError);
  // Construction logs "inserts" lines; clearing the log leaves only the destruction order.
  log.clear();
  delete owner;
  // The owner's own line comes first, then B before A, last first. A1 follows A because A frees
  // what it owns only after its destructor body has logged.
  const std::vector<std::string> expected = {"~Owner", "~B", "~A", "~A1"};
  EXPECT_EQ(log, expected);
}

TEST(ComponentTest, AComponentThatGoesTellsItsOwnerAndItsSubscribers) {
  std::vector<std::string> log;
  auto* owner = new TProbe(nullptr, "Owner", &log);
  auto* watched = new TProbe(owner, "Watched", &log);
  auto* watcher = new TProbe(nullptr, "Watcher", &log);
  auto* quitter = new TProbe(nullptr, "Quitter", &log);
  watched->FreeNotification(watcher);
  watched->FreeNotification(quitter);
  watched->RemoveFreeNotification(quitter);
  log.clear();
  delete watched;
  // The subscriber hears of the removal before the owner does. Quitter, which unsubscribed, gets
  // nothing.
  const std::vector<std::string> expected = {"~Watched", "Watcher removes Watched", "Owner removes Watched"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(owner->ComponentCount(), 0);

  // The subscription runs both ways: a watcher that goes first is forgotten.
  auto* second = new TProbe(owner, "Second", &log);
  // Deleting the watcher after it subscribes must cancel the subscription, so freeing Second logs
  // no Watcher line.
  second->FreeNotification(watcher);
  delete watcher;
  log.clear();
  delete second;
  EXPECT_EQ(log, (std::vector<std::string>{"~Second", "Owner removes Second"}));
  delete quitter;
  delete owner;
}

TEST(ComponentTest, AWindowedControlFreesItsChildControls) {
  std::vector<std::string> log;
  auto* owner = new TProbe(nullptr, "Owner", &log);
  auto* panel = new TWinControl(owner);
  auto* edit = new TEdit(owner);  // owned by the owner, shown on the panel
  edit->SetParent(panel);
  auto* label = new TLabel(nullptr);
  label->SetParent(panel);
  edit->FreeNotification(owner);
  // Parented controls count whatever their owner: the owned edit and the unowned label.
  EXPECT_EQ(panel->ControlCount(), 2);
  delete panel;  // frees both children: the edit leaves its owner's list
  EXPECT_EQ(owner->ComponentCount(), 0);
  // The expected entry is exactly "Owner removes " because the edit was never named, so its
  // removal logs an empty name.
  EXPECT_NE(std::find(log.begin(), log.end(), "Owner removes "), log.end());
  delete owner;
}

}  // namespace
