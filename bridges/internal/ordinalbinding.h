// Internal, not part of the API: how the wrappers of the outside libraries (crypto and
// communication wrappers) bind their entry points by ordinal, all or nothing.
#pragma once

#include <span>
#include <type_traits>

#include "edition/export.h"
#include "platform/wintypes.h"

namespace ordinalbinding {

// One entry point: its ordinal, the member that holds it, and whether binding fails without it.
struct Binding {
  int ordinal;
  platform::FARPROC* slot;
  bool required;
};

// Looks up every ordinal in the module, in the order given. When every required one is found,
// fills every slot (null for an optional one that is missing) and returns true; otherwise
// leaves every slot as it was and returns false.
bool Bind(platform::HMODULE module, std::span<const Binding> bindings);

}  // namespace ordinalbinding

// The rows of an outside library's ordinal table (outside/<name>/ordinals.h, rows
// X(ordinal, name, use, result, parameters)) as a wrapper binds them into its members p<name>.
// A row whose use is "current" belongs to QVBase only: the earlier edition has no such member.
//
// In a member function of the wrapper, the bindings in the table's order:
//   const ordinalbinding::Binding bindings[] = {QVCOM_ENTRY_POINTS(QV_BINDING)};
#define QV_BINDING(n, name, use, result, params) QV_BINDING_##use(n, name)
#define QV_BINDING_required(n, name) ordinalbinding::Binding{n, &p##name.proc, true},
#define QV_BINDING_optional(n, name) ordinalbinding::Binding{n, &p##name.proc, false},
// Each member's C prototype is its row's, checked when the wrapper's unit compiles:
//   #define QVCOM_SIGNATURE(n, name, use, result, params) QV_SIGNATURE(TQVCom, name, use, result params)
//   QVCOM_ENTRY_POINTS(QVCOM_SIGNATURE)
#define QV_SIGNATURE(Wrapper, name, use, type) QV_SIGNATURE_##use(Wrapper, name, type)
#define QV_SIGNATURE_CHECK(Wrapper, name, type)                                       \
  static_assert(std::is_same_v<decltype(Wrapper::p##name)::Signature, type>, \
                #Wrapper "::p" #name " is not the entry point of its ordinal table");
#define QV_SIGNATURE_required QV_SIGNATURE_CHECK
#define QV_SIGNATURE_optional QV_SIGNATURE_CHECK
#if QV_EDITION_V1
#define QV_BINDING_current(n, name)
#define QV_SIGNATURE_current(Wrapper, name, type)
#else
#define QV_BINDING_current QV_BINDING_required
#define QV_SIGNATURE_current QV_SIGNATURE_CHECK
#endif
