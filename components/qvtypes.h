// The enumerations that the input components publish and that forms and business code store
// as numbers: the language of a component's own messages (TLanguageType, passed to
// Msgpool::GetUiText) and the text type of its input check (TTextType, Qvutil::CheckTextType).
// Both are held in 32-bit fields; a value outside the named ones is legal and means "none".
#pragma once

#include <cstdint>

#include "edition/export.h"

enum TLanguageType : int32_t {
  ltAnsi = 0,  // English
  ltGB = 1,    // Simplified Chinese (GBK texts)
#if !QV_EDITION_V1
  ltBIG5 = 2,  // Traditional Chinese (Big5 texts)
#endif
};

enum TTextType : int32_t {
  ttAny = 0,
  ttName = 1,
  ttCurrency = 2,
  ttDate = 3,
  ttTime = 4,
  ttHour = 5,
  ttPassword = 6,
  ttTelephone = 7,
  ttMobilePhone = 8,
  ttEmail = 9,
  ttBankName = 10,
  ttAccountNo = 11,
  ttAllDigit = 12,
  ttAllLetter = 13,
  ttSwift = 14,
  ttRate = 15,
  ttFloat = 16,
  ttPercent = 17,
#if !QV_EDITION_V1
  ttNoChinese = 18,
  ttCurrencyNoNegative = 19,
  ttCurrencyGtZero = 20,
#endif
};
