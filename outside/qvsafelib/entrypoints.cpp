// The stand-in's exported entry points: the class factory and test control.
#include "outside/qvsafelib/field.h"
#include "outside/qvsafelib/qvsafelib.h"
#include "platform/comserver.h"

QV_EXPORT_NAMED platform::HRESULT DllGetClassObject(const platform::CLSID& clsid, const platform::IID& iid,
                                                    void** object) {
  return platform::ClassFactory::GetClassObject(clsid, qvsafelib::kFieldClass, &qvsafelib::CreateField, iid, object);
}

QV_EXPORT_NAMED int64_t QvsafelibTestLiveFields(void) { return qvsafelib::LiveFields(); }
