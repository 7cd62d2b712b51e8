// The base form of QVBase: its constructor's steps, the saved geometry, the label alignment and
// the settings it reads from the system information.
#include <map>
#include <string>

#include "bridges/globals.h"
#include "components/qvlabel.h"
#include "core/base64.h"
#include "forms/basetemplatefrm.h"
#include "forms/internal/labelalignment.h"
#include "platform/registry.h"
#include "sysinfo/sysinfo.h"
#include "util/registryutil.h"
#include "util/strutil.h"
#include "util/sysutil.h"
#include "vcl/application.h"

namespace {

// Under HKEY_LOCAL_MACHINE; the same for every installation and application.
constexpr char kGeometryRoot[] = "SOFTWARE\\XQB\\Quorvane\\Temp\\";
constexpr char kWidth[] = "WIDTH";
constexpr char kHeight[] = "HEIGHT";
constexpr char kLeft[] = "LEFT";
constexpr char kTop[] = "TOP";

// The system information, whose settings the form reads anew each time; "BAS0000 System has not
// been inited." before the host's initialisation made it.
SysInfo& System() { return globals::Required(g_SysInfo); }

std::string GeometryKey(const vcl::TCustomForm* form) {
  return kGeometryRoot + Base64::Encode(form->Name() + StrUtil::ToString(form->HelpContext()));
}

}  // namespace

void RestoreFormGeometry(vcl::TCustomForm* form) {
  if (form->BorderStyle() != vcl::bsSizeable) return;
  std::map<std::string, std::string> values;
  ReadReg(platform::HKEY_LOCAL_MACHINE, GeometryKey(form), values);
  for (const char* name : {kWidth, kHeight, kLeft, kTop}) {
    if (FindRegValue(values, name) == nullptr) return;
  }
  const int32_t width = StrUtil::ToInt(RegValueText(values, kWidth));
  const int32_t height = StrUtil::ToInt(RegValueText(values, kHeight));
  if (width <= 0 || height <= 0) return;
  form->SetWidth(Min(vcl::Screen->DesktopWidth(), width));
  form->SetHeight(Min(vcl::Screen->DesktopHeight(), height));
  if (form->Position() == vcl::poScreenCenter) return;
  form->SetLeft(StrUtil::ToInt(RegValueText(values, kLeft)));
  form->SetTop(StrUtil::ToInt(RegValueText(values, kTop)));
}

TBaseTemplateFrm::~TBaseTemplateFrm() {
  Tip.reset();
  if (BorderStyle() != vcl::bsSizeable) return;
  WriteReg(platform::HKEY_LOCAL_MACHINE, GeometryKey(this),
           {{kWidth, StrUtil::ToString(Width())},
            {kHeight, StrUtil::ToString(Height())},
            {kLeft, StrUtil::ToString(Left())},
            {kTop, StrUtil::ToString(Top())}});
}

void TBaseTemplateFrm::Constructed() {
  vcl::TForm::Constructed();
  InitForm();
}

void TBaseTemplateFrm::InitForm() {
  Tip = std::make_unique<BalloonTip>();
  RestoreFormGeometry(this);
  InputValid = true;
  SetHelpFile(System().LocalFile.GetCsHelp());
  AlignLabels(this);
}

void TBaseTemplateFrm::AlignLabels(vcl::TComponent* component) {
  if (auto* label = dynamic_cast<TQVLabel*>(component)) AlignLabel(label);
  for (int i = 0; i < component->ComponentCount(); ++i) AlignLabels(component->Components(i));
}

void TBaseTemplateFrm::AlignLabel(TQVLabel* label) {
  if (label->AutoSize()) return;
  labelalignment::Apply(label, System().BaseInfo.GetAlign());
}

bool TBaseTemplateFrm::SimulateTab() { return System().BaseInfo.GetSimulateTab(); }
