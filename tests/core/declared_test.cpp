// The core types and text formats that both editions hold, with the types and signatures their
// callers are written against.
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/base64.h"
#include "core/csvwriter.h"
#include "core/ini.h"
#include "core/iniplus.h"
#include "core/properties.h"
#include "core/textcheck.h"
#include "edition/exception.h"

// TException: no base, no virtual operation, copyable; built from a text; its one member, the
// public message, a byte string.
static_assert(!std::is_polymorphic_v<TException>);
// The check passes for any constructor that a const std::string& argument can reach; the exception
// test also throws one built straight from a string literal.
static_assert(std::is_constructible_v<TException, const std::string&>);
static_assert(std::is_copy_constructible_v<TException>);
// Applied to a member name without parentheses, decltype yields the declared type, so this rules
// out a const member, a reference or a character array.
static_assert(std::is_same_v<decltype(TException::message), std::string>);

// Base64: five static routines; lengths and capacities are ints.
static_assert(std::is_same_v<decltype(&Base64::base64_Encoding),
                             int32_t (*)(const unsigned char*, int32_t, char*, int32_t)>);
// Takes one byte as unsigned char, so values above 127 arrive non-negative, and answers an
// int32_t.
static_assert(std::is_same_v<decltype(&Base64::IndexOfTAB), int32_t (*)(unsigned char)>);
// Mirror of the encoder: source text with its length in, a byte buffer with its capacity out, an
// int32_t back.
static_assert(std::is_same_v<decltype(&Base64::base64_Decoding),
                             int32_t (*)(const char*, int32_t, unsigned char*, int32_t)>);
// Both sides are std::string, which can hold any byte, NUL included.
static_assert(std::is_same_v<decltype(&Base64::Encode), std::string (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&Base64::Decode), std::string (*)(const std::string&)>);

// TIni: no base; its one virtual operation the destructor. Every accessor hands out copies; the
// section's pairs as a map through the index operator; sizes and indexes ints.
static_assert(std::has_virtual_destructor_v<TIni>);
static_assert(std::is_default_constructible_v<TIni>);
// A vector of pairs, not a map: the ini tests rely on it keeping file order and repeated keys such
// as x=1 then x=2.
static_assert(std::is_same_v<TIni::PairList, std::vector<std::pair<std::string, std::string>>>);
static_assert(std::is_same_v<decltype(&TIni::Clear), void (TIni::*)()>);
// Takes the whole text in one string; the ini tests show it replaces whatever the object held
// before.
static_assert(std::is_same_v<decltype(&TIni::LoadFromStream), void (TIni::*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&TIni::ToString), std::string (TIni::*)() const>);
static_assert(std::is_same_v<decltype(&TIni::AddSection),
                             void (TIni::*)(const std::string&, const std::vector<std::string>&)>);
// A plain function pointer here proves AddVecPair is static: it fills the caller's PairList and
// touches no TIni object.
static_assert(
    std::is_same_v<decltype(&TIni::AddVecPair), void (*)(TIni::PairList&, const std::vector<std::string>&)>);
static_assert(std::is_same_v<decltype(&TIni::GetProperty),
                             std::string (TIni::*)(const std::string&, const std::string&) const>);
static_assert(std::is_same_v<decltype(&TIni::GetKey),
                             std::string (TIni::*)(const std::string&, const std::string&) const>);
static_assert(std::is_same_v<decltype(&TIni::ContainsKey),
                             bool (TIni::*)(const std::string&, const std::string&) const>);
// Non-const and returning the map by value: a lookup of a missing name inserts an empty section,
// and a repeated key keeps only its last value in the map.
static_assert(std::is_same_v<decltype(&TIni::operator[]),
                             std::map<std::string, std::string> (TIni::*)(const std::string&)>);
// Also non-const; the ini tests show it inserts a missing section, while GetProperty, GetKey and
// ContainsKey stay const and never do.
static_assert(std::is_same_v<decltype(&TIni::GetSection), TIni::PairList (TIni::*)(const std::string&)>);
static_assert(
    std::is_same_v<decltype(&TIni::ListKey), std::vector<std::string> (TIni::*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&TIni::ListSection), std::vector<std::string> (TIni::*)() const>);
// Counts sections; GetSectionName below indexes them in byte order of their names.
static_assert(std::is_same_v<decltype(&TIni::GetSize), int32_t (TIni::*)() const>);
static_assert(std::is_same_v<decltype(&TIni::GetSectionName), std::string (TIni::*)(int32_t) const>);
// WriteProperty is overloaded (without QV_EDITION_V1 it also takes a map of pairs), so the
// static_cast picks the three-text form; decltype on the bare overloaded name would not compile.
static_assert(std::is_same_v<decltype(static_cast<void (TIni::*)(const std::string&, const std::string&,
                                                                 const std::string&)>(&TIni::WriteProperty)),
                             void (TIni::*)(const std::string&, const std::string&, const std::string&)>);
// Static; the output vector comes before the separator, the reverse of TIniPlus's list form.
static_assert(std::is_same_v<decltype(&TIni::ParseString),
                             void (*)(const std::string&, std::vector<std::string>&, const std::string&)>);
// Static helpers returning new strings; the ini tests show they strip blanks but keep a TAB.
static_assert(std::is_same_v<decltype(&TIni::TrimLeft), std::string (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&TIni::TrimRight), std::string (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&TIni::Trim), std::string (*)(const std::string&)>);

// TIniPlus: no base, no virtual operation. A record is a map of text to text, a section a list
// of them; the index operator hands out the stored list itself, every other accessor a copy;
// sizes and indexes signed 32-bit.
static_assert(!std::is_polymorphic_v<TIniPlus>);
static_assert(std::is_default_constructible_v<TIniPlus>);
// A std::map, so keys within one record are unique and kept in byte order.
static_assert(std::is_same_v<TIniPlus::Record, std::map<std::string, std::string>>);
static_assert(std::is_same_v<TIniPlus::RecordList, std::vector<std::map<std::string, std::string>>>);
// The bool chooses whether raw line breaks inside values are first turned into tokens before the
// text is split.
static_assert(std::is_same_v<decltype(&TIniPlus::LoadStream), void (TIniPlus::*)(const std::string&, bool)>);
static_assert(std::is_same_v<decltype(&TIniPlus::ToStream), std::string (TIniPlus::*)() const>);
// Returning a reference lets callers assign a whole section through it, as the iniplus tests do
// for the ACC section.
static_assert(
    std::is_same_v<decltype(&TIniPlus::operator[]), TIniPlus::RecordList& (TIniPlus::*)(const std::string&)>);
static_assert(
    std::is_same_v<decltype(&TIniPlus::ListSectionName), std::vector<std::string> (TIniPlus::*)() const>);
// size is const, but GetSectionSize and GetField below are not: the iniplus tests show they insert
// a missing section.
static_assert(std::is_same_v<decltype(&TIniPlus::size), int32_t (TIniPlus::*)() const>);
static_assert(
    std::is_same_v<decltype(&TIniPlus::IsSectionExist), bool (TIniPlus::*)(const std::string&) const>);
static_assert(std::is_same_v<decltype(&TIniPlus::GetSectionSize), int32_t (TIniPlus::*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&TIniPlus::GetField),
                             std::string (TIniPlus::*)(const std::string&, const std::string&, int32_t)>);
// Fills a Record the caller owns; the iniplus tests show that fields already in it which the
// stored record lacks are kept.
static_assert(std::is_same_v<decltype(&TIniPlus::GetProperty),
                             void (TIniPlus::*)(TIniPlus::Record&, const std::string&, int32_t)>);
static_assert(
    std::is_same_v<decltype(&TIniPlus::PutField),
                   void (TIniPlus::*)(const std::string&, const std::string&, const std::string&, int32_t)>);
static_assert(std::is_same_v<decltype(&TIniPlus::PutProperty),
                             void (TIniPlus::*)(const std::string&, const TIniPlus::Record&, int32_t)>);
static_assert(std::is_same_v<decltype(&TIniPlus::SetVecProperty),
                             void (TIniPlus::*)(const std::string&, const TIniPlus::RecordList&)>);
// The two static ParseString overloads differ in argument order: the list form takes the separator
// second and its output last, the record form the reverse.
static_assert(
    std::is_same_v<decltype(static_cast<void (*)(const std::string&, const std::string&,
                                                 std::vector<std::string>&)>(&TIniPlus::ParseString)),
                   void (*)(const std::string&, const std::string&, std::vector<std::string>&)>);
static_assert(std::is_same_v<decltype(static_cast<void (*)(const std::string&, TIniPlus::Record&,
                                                           const std::string&)>(&TIniPlus::ParseString)),
                             void (*)(const std::string&, TIniPlus::Record&, const std::string&)>);
// ToString is overloaded for a record list and for one record; each static_cast names one by its
// exact const member signature.
static_assert(std::is_same_v<
              decltype(static_cast<std::string (TIniPlus::*)(const TIniPlus::RecordList&, const std::string&,
                                                             const std::string&) const>(&TIniPlus::ToString)),
              std::string (TIniPlus::*)(const TIniPlus::RecordList&, const std::string&, const std::string&)
                  const>);
static_assert(
    std::is_same_v<decltype(static_cast<std::string (TIniPlus::*)(const TIniPlus::Record&, const std::string&,
                                                                  bool) const>(&TIniPlus::ToString)),
                   std::string (TIniPlus::*)(const TIniPlus::Record&, const std::string&, bool) const>);

// TProperties: no base; Load and Save are virtual. Texts by constant reference, an index signed
// 32-bit; LoadFromStream takes a zero-terminated area and a length (-1: up to the NUL). Its
// destructor is virtual as well: a business module's class that overrides Load or Save may be
// deleted through a TProperties pointer.
static_assert(std::has_virtual_destructor_v<TProperties>);
static_assert(std::is_default_constructible_v<TProperties>);
// Both virtual hooks answer bool; their second parameter differs in type, a bool for Load and a
// text for Save.
static_assert(std::is_same_v<decltype(&TProperties::Load), bool (TProperties::*)(const std::string&, bool)>);
static_assert(std::is_same_v<decltype(&TProperties::Save),
                             bool (TProperties::*)(const std::string&, const std::string&)>);
static_assert(
    std::is_same_v<decltype(&TProperties::LoadFromStream), bool (TProperties::*)(const char*, int32_t)>);
static_assert(std::is_same_v<decltype(&TProperties::ParseLine), bool (TProperties::*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&TProperties::ToString), std::string (TProperties::*)() const>);
// GetProperty and GetKey are each overloaded by index and by text, so every check on them goes
// through a static_cast to one signature.
static_assert(
    std::is_same_v<decltype(static_cast<std::string (TProperties::*)(const std::string&, const std::string&)
                                            const>(&TProperties::GetProperty)),
                   std::string (TProperties::*)(const std::string&, const std::string&) const>);
// Unlike TIni's index operator, this one is const and returns a copy of a single text.
static_assert(std::is_same_v<decltype(&TProperties::operator[]),
                             std::string (TProperties::*)(const std::string&) const>);
static_assert(std::is_same_v<decltype(&TProperties::AddProperty),
                             bool (TProperties::*)(const std::string&, const std::string&)>);
static_assert(std::is_same_v<decltype(&TProperties::ModifyProperty),
                             bool (TProperties::*)(const std::string&, const std::string&)>);
static_assert(
    std::is_same_v<decltype(&TProperties::RemoveProperty), void (TProperties::*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&TProperties::Clear), void (TProperties::*)()>);
static_assert(std::is_same_v<decltype(&TProperties::IsEmpty), bool (TProperties::*)() const>);
// The count and the index overloads of GetKey and GetProperty share this signed 32-bit type.
static_assert(std::is_same_v<decltype(&TProperties::GetSize), int32_t (TProperties::*)() const>);
static_assert(
    std::is_same_v<decltype(static_cast<std::string (TProperties::*)(int32_t) const>(&TProperties::GetKey)),
                   std::string (TProperties::*)(int32_t) const>);
static_assert(std::is_same_v<
              decltype(static_cast<std::string (TProperties::*)(int32_t) const>(&TProperties::GetProperty)),
              std::string (TProperties::*)(int32_t) const>);
static_assert(std::is_same_v<decltype(static_cast<std::string (TProperties::*)(const std::string&) const>(
                                 &TProperties::GetKey)),
                             std::string (TProperties::*)(const std::string&) const>);
static_assert(
    std::is_same_v<decltype(&TProperties::IndexOf), int32_t (TProperties::*)(const std::string&) const>);
static_assert(
    std::is_same_v<decltype(&TProperties::ContainsKey), bool (TProperties::*)(const std::string&) const>);

// The CSV field quoting of both editions.
static_assert(std::is_same_v<decltype(&CsvQuoteField), std::string (*)(const std::string&)>);

// The character checks on a lead and a trail byte, the display length and the illegal byte's
// index (-1: none), signed 32-bit.
static_assert(std::is_same_v<decltype(&IsGbkChar), bool (*)(unsigned char, unsigned char)>);
// Same shape as the GBK check: one lead and one trail byte as unsigned char, answering bool.
static_assert(std::is_same_v<decltype(&IsGb2312Char), bool (*)(unsigned char, unsigned char)>);
static_assert(std::is_same_v<decltype(&GetDisplayLength), int32_t (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&FindIllegalChar), int32_t (*)(const std::string&)>);
