/*
 * Loads a JPEG file into the image's picture only when the path exists, through a local JPEG
 * image, and registers the image on the Additional page.
 */
#include "components/qvimage.h"

#include "components/internal/family.h"
#include "util/fileutil.h"
#include "vcl/graphics.h"

TQVImage::TQVImage(vcl::TComponent* owner) : vcl::TImage(owner) {}

void TQVImage::LoadJpgFromFile(const QVString& path) {
  if (!IsFileExist(path)) return;
  vcl::TJPEGImage jpeg;
  jpeg.LoadFromFile(path);
  Picture()->Assign(&jpeg);
}

void Qvimage::Register() { family::RegisterOn<TQVImage>(family::kPageAdditional); }
