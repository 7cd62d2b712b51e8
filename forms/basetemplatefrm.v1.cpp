// The base form of QVBaseV1: its constructor styles the form from the calling thread's style
// tables and settings, and its Enter setting is that thread's.
#include "forms/basetemplatefrm.h"

#include "forms/formstyle.h"
#include "sysinfo/sysinfo.h"
#include "sysinfo/threadobjects.h"

TBaseTemplateFrm::~TBaseTemplateFrm() = default;

void TBaseTemplateFrm::Constructed() {
  vcl::TForm::Constructed();
  styled_ = false;
  SysInfo& info = CurrentThreadObjects().sysInfo.Required();
  info.SysPattern.ApplyFont(Font(), "ftForm");
  SetHelpFile(info.LocalFile.GetCsHelp());
  SetPixelsPerInch(info.SysPattern.pixelsPerInch);
  ApplyFormStyle(this, this);
  SetCaption(NormalizeCaption(this, Caption()));
  styled_ = true;
}

bool TBaseTemplateFrm::SimulateTab() {
  return CurrentThreadObjects().sysInfo.Required().BaseInfo.GetSimulateTab();
}
