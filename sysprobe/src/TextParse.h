#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace sysprobe {

// "Key:   value kB" lines of /proc/meminfo, /proc/<pid>/status, smaps_rollup
// and /proc/<pid>/io; a value with the "kB" unit is given in bytes.
std::map<std::string, uint64_t> parseKeyValues(const std::string& text);
bool readKeyValues(const std::string& absolute, std::map<std::string, uint64_t>& values);
uint64_t valueOf(const std::map<std::string, uint64_t>& values, const std::string& key);

std::vector<std::string> splitWords(const std::string& text);
// Decimal or, with prefix 0x, hexadecimal; false for anything else.
bool parseUnsigned(const std::string& text, uint64_t& value, int base = 10);

} // namespace sysprobe
