/*
 * Answers the non-client metrics query with fixed sizes and one font whose face is a setting. The
 * face comes first from a process-wide value guarded by a mutex, then from QV_MESSAGE_FONT, then
 * "Tahoma"; it is read afresh on every query, so SetMessageFontFace takes effect on the next one.
 * The record is built whole and copied out only up to the caller's cbSize.
 */
#include "platform/sysparams.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string_view>

#include "platform/lasterror.h"
#include "text/mbcs.h"

namespace platform {

namespace {

constexpr char kDefaultFace[] = "Tahoma";
constexpr LONG kFontHeight = -12;
constexpr LONG kNormalWeight = 400;
constexpr BYTE kDefaultCharset = 1;

struct FaceSetting {
  std::mutex mutex;
  std::string face;  // empty: the environment's
};

// A function-local static, so the mutex and face are built on first use, with no
// order-of-initialisation issue between files.
FaceSetting& TheFaceSetting() {
  static FaceSetting setting;
  return setting;
}

std::string MessageFontFace() {
  FaceSetting& setting = TheFaceSetting();
  std::lock_guard<std::mutex> lock(setting.mutex);
  if (!setting.face.empty()) return setting.face;
  const char* configured = std::getenv("QV_MESSAGE_FONT");
  return configured == nullptr || *configured == '\0' ? kDefaultFace : configured;
}

// The face as a font record holds it: whole characters, at most LF_FACESIZE - 1 bytes.
void PutFace(std::string_view face, char (&out)[LF_FACESIZE]) {
  // Steps one whole character at a time (mbcs::CharLength), so a multibyte character is never
  // split: with 30 single bytes then a 2-byte character, next is 32 > 31 and length stops at 30.
  size_t length = 0;
  while (length < face.size()) {
    const size_t next = length + mbcs::CharLength(face, length);
    if (next > LF_FACESIZE - 1) break;
    length = next;
  }
  // Zeroing first leaves at least the last byte 0, since at most LF_FACESIZE - 1 bytes are copied,
  // so the name is always NUL-terminated.
  std::memset(out, 0, sizeof out);
  std::memcpy(out, face.data(), length);
}

LOGFONTA Font(std::string_view face) {
  LOGFONTA font{};
  font.lfHeight = kFontHeight;
  font.lfWeight = kNormalWeight;
  font.lfCharSet = kDefaultCharset;
  PutFace(face, font.lfFaceName);
  return font;
}

}  // namespace

BOOL SystemParametersInfo(UINT action, UINT uiParam, void* param, UINT winIni) {
  static_cast<void>(uiParam);
  static_cast<void>(winIni);
  if (action != SPI_GETNONCLIENTMETRICS) {
    return Refuse<BOOL>(ERROR_INVALID_PARAMETER, "a system parameter this system does not give");
  }
  if (param == nullptr) return Refuse<BOOL>(ERROR_INVALID_PARAMETER, "no metrics record");
  UINT size = 0;
  // cbSize is read by copying bytes, so param need not be aligned or typed as the record.
  std::memcpy(&size, param, sizeof size);
  if (size != kNonClientMetricsOldSize && size != kNonClientMetricsSize) {
    return Refuse<BOOL>(ERROR_INVALID_PARAMETER, "the metrics record's cbSize is neither 340 nor 344");
  }
  const LOGFONTA font = Font(MessageFontFace());
  NONCLIENTMETRICSA metrics{};
  metrics.cbSize = size;
  metrics.iBorderWidth = 1;
  metrics.iScrollWidth = 16;
  metrics.iScrollHeight = 16;
  metrics.iCaptionWidth = 18;
  metrics.iCaptionHeight = 18;
  metrics.lfCaptionFont = font;
  metrics.iSmCaptionWidth = 12;
  metrics.iSmCaptionHeight = 15;
  metrics.lfSmCaptionFont = font;
  metrics.iMenuWidth = 18;
  metrics.iMenuHeight = 18;
  metrics.lfMenuFont = font;
  metrics.lfStatusFont = font;
  metrics.lfMessageFont = font;
  // Only size bytes are written: for the 340-byte form iPaddedBorderWidth is left untouched; for
  // 344 it is 0 from the zeroed record.
  std::memcpy(param, &metrics, size);
  return TRUE;
}

void SetMessageFontFace(const std::string& face) {
  FaceSetting& setting = TheFaceSetting();
  std::lock_guard<std::mutex> lock(setting.mutex);
  setting.face = face;
}

}  // namespace platform
