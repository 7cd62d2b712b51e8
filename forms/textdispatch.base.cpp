// The form texts' pass over a form's components, and the creation handler that starts it.
#include <optional>
#include <string>

#include "bridges/logfile.h"
#include "forms/basetemplatefrm.h"
#include "forms/internal/classtable.h"

bool TBaseTemplateFrm::SetComponetsStrings(const QVIniPlus& resources, vcl::TComponent* component) {
  bool result = true;
  if (const classtable::Entry* entry = classtable::FindEntry(component)) {
    result = ApplyClassStrings(resources, component, entry->row);
  }
  // A frame's components take the records of the frame's own class chain.
  std::optional<QVIniPlus> frameResources;
  if (dynamic_cast<const vcl::TFrame*>(component) != nullptr) frameResources = LoadFormStrings(component);
  const QVIniPlus& ownedResources = frameResources ? *frameResources : resources;
  for (int i = 0; i < component->ComponentCount(); ++i) {
    result = SetComponetsStrings(ownedResources, component->Components(i)) && result;
  }
  return result;
}

void TBaseTemplateFrm::FormCreate(vcl::TObject* /*Sender*/) {
  const QVIniPlus resources = LoadFormStrings(this);
  if (SetComponetsStrings(resources, this)) return;
  std::string text =
      "QVBase::" + ClassName() + "::FormCreate::SetComponetsStrings() failed with message:\r\n";
  for (const QVString& line : errorList_) text += line + "\r\n";
  text += "\r\nPlease use Lexigather to collect the string resources!";
  LogError(text);
}
