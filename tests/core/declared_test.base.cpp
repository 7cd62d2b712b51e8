// The core types and text formats that only QVBase holds (the container family, the record form
// of ReadReg, the date and time texts), and QVBase's own forms of the shared ones, with the
// types and signatures their callers are written against.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/csvwriter.h"
#include "core/datetimetext.h"
#include "core/ini.h"
#include "core/iniplus.h"
#include "core/qviniplus.h"
#include "core/qvproperty.h"
#include "core/qvstring.h"
#include "core/qvstringbuffer.h"
#include "core/registryrecord.h"
#include "edition/exception.h"
#include "platform/wintypes.h"

// QVString: a standard string by public derivation, with no field and no virtual function,
// accepted wherever a standard string is; built empty, from a zero-terminated text or from a
// standard string. Its text operations return new QVStrings.
static_assert(std::is_base_of_v<std::string, QVString> && std::is_convertible_v<QVString*, std::string*>);
static_assert(!std::is_polymorphic_v<QVString> && sizeof(QVString) == sizeof(std::string));
static_assert(std::is_default_constructible_v<QVString>);
static_assert(std::is_constructible_v<QVString, const char*> &&
              std::is_constructible_v<QVString, const std::string&>);
static_assert(std::is_same_v<decltype(&QVString::LowerCase), QVString (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&QVString::UpperCase), QVString (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&QVString::TrimLeft), QVString (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&QVString::TrimRight), QVString (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&QVString::Trim), QVString (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&QVString::Replace),
                             QVString (*)(const std::string&, const std::string&, const std::string&)>);
static_assert(std::is_same_v<decltype(&QVString::FromInt), QVString (*)(int32_t)>);
static_assert(
    std::is_same_v<decltype(&QVString::SplitLines), void (*)(const std::string&, QVStringVector&, bool)>);
static_assert(std::is_same_v<decltype(&IsPlainText), bool (*)(const std::string&)>);

// QVVector: a standard vector over the same parameters by public derivation, with no field and
// no virtual function; QVStringVector is one over QVString, built empty, by copy, or split from
// a text.
static_assert(std::is_base_of_v<std::vector<QVString>, QVVector<QVString>>);
static_assert(!std::is_polymorphic_v<QVVector<QVString>> &&
              sizeof(QVVector<QVString>) == sizeof(std::vector<QVString>));
static_assert(std::is_base_of_v<QVVector<QVString>, QVStringVector> &&
              !std::is_polymorphic_v<QVStringVector>);
static_assert(std::is_default_constructible_v<QVStringVector> &&
              std::is_copy_constructible_v<QVStringVector>);
static_assert(std::is_constructible_v<QVStringVector, const std::string&, const std::string&, bool>);
static_assert(std::is_same_v<decltype(&QVStringVector::Split),
                             void (QVStringVector::*)(const std::string&, const std::string&, bool)>);

// QVStringBuffer: no base, no virtual operation; sizes and length signed 32-bit; appends of a
// byte and of a string, the shift returning the buffer, the compound assignment nothing.
static_assert(!std::is_polymorphic_v<QVStringBuffer>);
static_assert(std::is_constructible_v<QVStringBuffer, int32_t, int32_t>);
static_assert(std::is_same_v<decltype(&QVStringBuffer::Init), void (QVStringBuffer::*)(int32_t, int32_t)>);
static_assert(std::is_same_v<decltype(&QVStringBuffer::Release), void (QVStringBuffer::*)()>);
static_assert(std::is_same_v<decltype(&QVStringBuffer::Clear), void (QVStringBuffer::*)()>);
static_assert(std::is_same_v<decltype(static_cast<void (QVStringBuffer::*)(char)>(&QVStringBuffer::Append)),
                             void (QVStringBuffer::*)(char)>);
static_assert(std::is_same_v<
              decltype(static_cast<void (QVStringBuffer::*)(const std::string&)>(&QVStringBuffer::Append)),
              void (QVStringBuffer::*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&QVStringBuffer::operator<<),
                             QVStringBuffer& (QVStringBuffer::*)(const std::string&)>);
static_assert(
    std::is_same_v<decltype(&QVStringBuffer::operator+=), void (QVStringBuffer::*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&QVStringBuffer::GetLength), int32_t (QVStringBuffer::*)() const>);
static_assert(std::is_same_v<decltype(&QVStringBuffer::ToString), std::string (QVStringBuffer::*)() const>);

// The container family's shared constants: standard strings, and the two line-break tokens
// QVStrings, each one object of the library.
static_assert(std::is_same_v<decltype(g_FieldSeparator), const std::string>);
static_assert(std::is_same_v<decltype(g_LineSeparator), const std::string>);
static_assert(std::is_same_v<decltype(g_EmptyText), const std::string>);
static_assert(std::is_same_v<decltype(g_CrToken), const QVString>);
static_assert(std::is_same_v<decltype(g_LfToken), const QVString>);

// QVMap: a standard ordered map over the same parameters by public derivation, its one virtual
// function the destructor. QVProperty is one over (QVString, QVString) and adds no field.
static_assert(std::is_base_of_v<std::map<QVString, QVString>, QVMap<QVString, QVString>>);
static_assert(std::has_virtual_destructor_v<QVMap<QVString, QVString>>);
static_assert(std::is_base_of_v<QVMap<QVString, QVString>, QVProperty>);
static_assert(sizeof(QVProperty) == sizeof(QVMap<QVString, QVString>));
static_assert(std::is_default_constructible_v<QVProperty> &&
              std::is_constructible_v<QVProperty, const std::string&>);
static_assert(std::is_same_v<decltype(&QVProperty::Parse), void (QVProperty::*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&QVProperty::ParseString),
                             void (QVProperty::*)(const std::string&, const std::string&)>);
static_assert(std::is_same_v<decltype(&QVProperty::ToString),
                             QVString (QVProperty::*)(const std::string&, bool, bool) const>);
static_assert(
    std::is_same_v<decltype(&QVProperty::GetValue), QVString (QVProperty::*)(const std::string&) const>);

// QVPropertyVector: a QVVector of QVProperty, built empty or from a text and its two separators;
// QVStringVector2D: a QVVector of QVStringVector, its one constructor from records, a column
// list and its separator.
static_assert(std::is_base_of_v<QVVector<QVProperty>, QVPropertyVector>);
static_assert(sizeof(QVPropertyVector) == sizeof(QVVector<QVProperty>));
static_assert(std::is_default_constructible_v<QVPropertyVector>);
static_assert(
    std::is_constructible_v<QVPropertyVector, const std::string&, const std::string&, const std::string&>);
static_assert(
    std::is_same_v<decltype(&QVPropertyVector::ParseLines), void (QVPropertyVector::*)(const std::string&)>);
static_assert(
    std::is_same_v<decltype(&QVPropertyVector::Parse),
                   void (QVPropertyVector::*)(const std::string&, const std::string&, const std::string&)>);
static_assert(
    std::is_same_v<decltype(&QVPropertyVector::ToString),
                   QVString (QVPropertyVector::*)(const std::string&, const std::string&, bool) const>);
static_assert(std::is_base_of_v<QVVector<QVStringVector>, QVStringVector2D>);
static_assert(std::is_constructible_v<QVStringVector2D, const QVPropertyVector&, const std::string&,
                                      const std::string&>);

// QVIniAncestor: a class template over the section content, a QVMap from section name to it;
// virtual destructor, Parse and ToString pure, RemoveSection, LoadFromFile and SaveToFile.
// QVIniPlus derives from it over QVPropertyVector, adds no member, and is copyable.
static_assert(std::is_base_of_v<QVMap<QVString, QVPropertyVector>, QVIniAncestor<QVPropertyVector>>);
static_assert(std::is_abstract_v<QVIniAncestor<QVPropertyVector>>);
static_assert(std::has_virtual_destructor_v<QVIniAncestor<QVPropertyVector>>);
static_assert(std::is_same_v<decltype(&QVIniAncestor<QVPropertyVector>::Parse),
                             void (QVIniAncestor<QVPropertyVector>::*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&QVIniAncestor<QVPropertyVector>::ToString),
                             QVString (QVIniAncestor<QVPropertyVector>::*)() const>);
static_assert(std::is_same_v<decltype(&QVIniAncestor<QVPropertyVector>::RemoveSection),
                             void (QVIniAncestor<QVPropertyVector>::*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&QVIniAncestor<QVPropertyVector>::LoadFromFile),
                             bool (QVIniAncestor<QVPropertyVector>::*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&QVIniAncestor<QVPropertyVector>::SaveToFile),
                             bool (QVIniAncestor<QVPropertyVector>::*)(const std::string&, bool)>);
static_assert(std::is_base_of_v<QVIniAncestor<QVPropertyVector>, QVIniPlus>);
static_assert(sizeof(QVIniPlus) == sizeof(QVIniAncestor<QVPropertyVector>));
static_assert(std::is_default_constructible_v<QVIniPlus> && std::is_copy_constructible_v<QVIniPlus>);
static_assert(
    std::is_same_v<decltype(std::declval<QVIniPlus&>()[std::declval<const QVString&>()]), QVPropertyVector&>);

// QVBase's own TIni members: the map forms of writing a section and whether a section exists.
static_assert(std::is_same_v<decltype(&TIni::HasSection), bool (TIni::*)(const std::string&) const>);
static_assert(
    std::is_same_v<
        decltype(static_cast<void (TIni::*)(const std::string&, const std::map<std::string, std::string>&)>(
            &TIni::WriteProperty)),
        void (TIni::*)(const std::string&, const std::map<std::string, std::string>&)>);
static_assert(std::is_same_v<decltype(&TIni::AddProperty),
                             void (TIni::*)(const std::string&, const std::map<std::string, std::string>&)>);

// QVBase's own TIniPlus members: adding another object's sections, the line-break pass with a CR
// and an LF token.
static_assert(std::is_same_v<decltype(&TIniPlus::Add), void (TIniPlus::*)(const TIniPlus&)>);
static_assert(std::is_same_v<decltype(&TIniPlus::ReplaceRetChar),
                             std::string (*)(const std::string&, const std::string&, const std::string&)>);

// The record form of ReadReg, and the date and time texts as QVStrings.
static_assert(
    std::is_same_v<decltype(static_cast<bool (*)(platform::HKEY, const std::string&, QVProperty&)>(&ReadReg)),
                   bool (*)(platform::HKEY, const std::string&, QVProperty&)>);
static_assert(std::is_same_v<decltype(&GetDateText), QVString (*)()>);
static_assert(std::is_same_v<decltype(&GetTimeText), QVString (*)()>);
static_assert(std::is_same_v<decltype(&GetDateTimeText), QVString (*)()>);

// The CSV writer over a modifiable QVPropertyVector. It answers whether the file was written
// (the failure of a write is reported, not passed over).
static_assert(std::is_same_v<decltype(&SavePropertiesAsCsv),
                             bool (*)(QVPropertyVector&, const QVString&, const QVString&, const QVString&)>);
