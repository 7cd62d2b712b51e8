// The base form of QVBaseV1: its constructor styles the form from that edition's style tables,
// and its Enter setting comes from that edition's own system information; both arrive with the
// earlier edition's own units. Until then the form keeps its description and Enter keeps its
// default, off.
#include "forms/basetemplatefrm.h"

TBaseTemplateFrm::~TBaseTemplateFrm() = default;

void TBaseTemplateFrm::Constructed() { vcl::TForm::Constructed(); }

bool TBaseTemplateFrm::SimulateTab() { return false; }
