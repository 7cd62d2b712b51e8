// The reference data's and business constants' names as QVBaseV1 holds them where they differ
// from QVBase's.
#include <array>
#include <map>
#include <string>
#include <type_traits>

#include "sysinfo/datahandler.h"
#include "sysinfo/sysproperty.h"

// TSysProperty of QVBaseV1: built from the application name and the module handle of the loaded
// cryptography library.
static_assert(std::is_constructible_v<TSysProperty, const std::string&, void*>);

// Provinces and cities of the older tables only: no new-table flag; the city's text by value.
static_assert(std::is_same_v<decltype(&TSysProperty::GetApvCod),
                             std::string (TSysProperty::*)(const std::string&) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetC_ApvCod),
                             std::string (TSysProperty::*)(const std::string&) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetProvince),
                             std::map<std::string, std::string> (TSysProperty::*)() const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetCities),
                             std::map<std::string, std::string> (TSysProperty::*)(const std::string&) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetCtyCod),
                             std::string (TSysProperty::*)(const std::string&, std::string) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetC_CtyCod),
                             std::string (TSysProperty::*)(const std::string&, const std::string&) const>);

// The earlier, smaller set of business codes: sixteen.
static_assert(std::is_same_v<decltype(BusinessCodes), const std::array<std::string, 16>>);
