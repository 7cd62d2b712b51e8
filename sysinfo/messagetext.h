// Message texts in the configured language.
//
// Both editions: MessageOf, what the message boxes are given for a message code, and
// GetMappedText, a text in the current language.
//
// QVBase: the text of a message code, a text mapped into the current code page, the display form
// of a Big5 text, and the coded text (the code, a blank and its message) that the host API and
// the login steps report. A message code is a text of exactly seven bytes ("QVFR003"), or a
// longer one with a blank as its eighth byte and its parameters after it ("QVMF006  ;6"); its
// text comes from the language database, parameters placed. Every call goes through the
// language-database client (bridges/langclient.h) and passes on its failures (the client's
// TException when the library is not loaded or the current code page cannot be read); a code
// without a text comes back unchanged.
//
// QVBaseV1 has no language database: its texts are literal, GBK bytes, kept in one table by the
// message code they stand for (messagetext.v1.cpp), and its texts pass through the calling
// thread's language object (sysinfo/translate.h), which throws "BAS0000 System has not been
// inited." on a thread that has none. No state, no lock.
#pragma once

#include <string>
#include <string_view>

#include "edition/export.h"

// What a message box is given for a message code and its parameter: in QVBase the code, followed
// by two blanks, ";" and the parameter when one is given (the box looks the text up); in
// QVBaseV1 the code's literal text with the parameter in place of its "%1", or, for a code the
// table lacks, the code as QVBase gives it.
std::string MessageOf(std::string_view code, std::string_view parameter = {});

// The text in the current language. QVBase: mapped into the current code page: unchanged on
// 936; on 950 its Traditional text, or its Big5 conversion when the database has none; on 437
// its English text, or the text itself. QVBaseV1: TTranslate::Translate (text, true) of the
// calling thread's language object.
std::string GetMappedText(const std::string& text);

#if !QV_EDITION_V1

// A message code gives its text from the language database, asked with the opposite of flag
// (the error box asks with false, every other caller with true); any other text gives its
// mapping into the current code page (GetMappedText).
std::string GetMessageText(const std::string& text, bool flag);

// On code page 950 the text converted from Big5 to GBK; on any other, or when the conversion
// fails, the text unchanged.
std::string ToDisplayCharset(const std::string& text);

// The coded text of a message code: its first seven bytes, one blank and GetMessageText (text,
// true). A text that is not a message code, or a code without a text (the language database
// lacks it or answers nothing), comes back unchanged, so the code stands in it once.
std::string FormatCodedMessage(const std::string& text);

#endif
