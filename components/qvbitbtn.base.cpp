/*
 * Constructs TQVBitBtn as its base and registers it on the Additional page.
 */
#include "components/qvbitbtn.h"

#include "components/internal/family.h"

TQVBitBtn::TQVBitBtn(vcl::TComponent* owner) : vcl::TBitBtn(owner) {}

void Qvbitbtn::Register() { family::RegisterOn<TQVBitBtn>(family::kPageAdditional); }
