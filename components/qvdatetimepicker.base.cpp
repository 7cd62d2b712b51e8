#include "components/qvdatetimepicker.h"

#include "components/internal/family.h"

TQVDateTimePicker::TQVDateTimePicker(vcl::TComponent* owner) : vcl::TDateTimePicker(owner) {}

void Qvdatetimepicker::Register() { family::RegisterOn<TQVDateTimePicker>(family::kPageWin32); }
