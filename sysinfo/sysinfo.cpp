/*
 * Holds the out-of-line constructors and destructors of the parts and of SysInfo. Only TBaseInfo's
 * constructor does work: it rewrites the process-wide vcl::FormatSettings, so constructing any
 * SysInfo changes those formats for the whole process.
 */
#include "sysinfo/sysinfo.h"

#include "vcl/sysutils.h"

TBaseInfo::TBaseInfo() {
  // A reference, so the assignments below change the shared settings.
  vcl::TFormatSettings& formats = vcl::FormatSettings();
  formats.CurrencyString = "";
  formats.DecimalSeparator = '.';
  formats.CurrencyFormat = 0;
  formats.CurrencyDecimals = 2;
  formats.ThousandSeparator = ',';
  formats.ShortDateFormat = "yyyy-mm-dd";
  formats.ShortTimeFormat = "hh:nn:ss";
  formats.TimeSeparator = ':';
  formats.DateSeparator = '-';
}

TBaseInfo::~TBaseInfo() = default;

TCommInfo::~TCommInfo() = default;

TUserInfo::~TUserInfo() = default;

TCorpInfo::~TCorpInfo() = default;

TBusiInfo::~TBusiInfo() = default;

TLocalInfo::~TLocalInfo() = default;

SysInfo::SysInfo() = default;
SysInfo::~SysInfo() = default;
