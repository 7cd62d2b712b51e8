// TQVImage (unit Qvimage): the class library's TImage that loads a JPEG file; on palette page
// "QVComponents Additional". QVBase only.
#pragma once

#include "edition/export.h"

#if QV_EDITION_V1
#error "TQVImage belongs to QVBase only"
#endif

#include "core/qvstring.h"
#include "vcl/extctrls.h"

class QV_API TQVImage : public vcl::TImage {
  VCL_CLASS(TQVImage, vcl::TImage)
  explicit TQVImage(vcl::TComponent* owner);

  // When the path exists, the class library's JPEG image loads the file and the picture takes
  // a copy of it; a missing path changes nothing. The file is read by the JPEG image, whose
  // exceptions leave the call (EFOpenError, EJPEG for a file that is no JPEG) with the picture
  // unchanged.
  void LoadJpgFromFile(const QVString& path);
};

namespace Qvimage {

// Registers TQVImage on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvimage
