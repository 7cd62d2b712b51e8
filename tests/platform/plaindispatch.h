// An Automation object with no members, for tests that watch an object's references.
#pragma once

#include "platform/comserver.h"

namespace comtest {

class Plain final : public platform::DispatchObject {
 public:
  Plain() : DispatchObject("Plain") {}
  // The count of references held.
  platform::ULONG References() {
    AddRef();
    return Release();
  }

 private:
  std::span<const platform::DispatchMember> Members() const override { return {}; }
  void Call(const platform::DispatchMember&, platform::WORD, const platform::DispatchArgs&,
            platform::ComVariant&) override {}
};

}  // namespace comtest
