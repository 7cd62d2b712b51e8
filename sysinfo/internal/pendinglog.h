// TEMPORARY: stands in for the log until it lands on main; removed before merging.
#pragma once
#include <string>
inline void LogError(const std::string&) {}
