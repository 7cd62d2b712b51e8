/*
 * Keeps one function-local static BalloonTip, made on first call, and routes information balloons
 * to it.
 */
#include "components/componentsbase.h"

namespace Componentsbase {

BalloonTip& SharedBalloonTip() {
  static BalloonTip tip;
  return tip;
}

void ShowBalloonInfo(vcl::TWinControl* control, const std::string& text) {
  SharedBalloonTip().ShowInfo(control, text);
}

}  // namespace Componentsbase
