/*
 * Turns line-based "key: number" text into a map. Each line is cut at its first colon, the rest is
 * split into words and the first word must parse as an unsigned number. A line that fails a step
 * is skipped, so malformed input shows up as a missing key; only a failed read is reported.
 */
#include "TextParse.h"

#include "FsSource.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace sysprobe {

std::map<std::string, uint64_t> parseKeyValues(const std::string& text)
{
    std::map<std::string, uint64_t> values;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos || colon == 0)
            continue;
        const std::vector<std::string> words = splitWords(line.substr(colon + 1));
        uint64_t value = 0;
        if (words.empty() || !parseUnsigned(words[0], value))
            continue;
        // "VmRSS:   12 kB" is stored as 12288 under "VmRSS".
        if (words.size() > 1 && words[1] == "kB")
            value *= 1024u;
        // A key that occurs twice keeps its last value.
        values[line.substr(0, colon)] = value;
    }
    return values;
}

bool readKeyValues(const std::string& absolute, std::map<std::string, uint64_t>& values)
{
    std::string text;
    if (!readText(absolute, text))
        return false;
    // Replaces the whole map; after a failed read the caller's map is unchanged.
    values = parseKeyValues(text);
    return true;
}

uint64_t valueOf(const std::map<std::string, uint64_t>& values, const std::string& key)
{
    const auto it = values.find(key);
    // A missing key and a stored 0 look the same to the caller.
    return it == values.end() ? 0 : it->second;
}

std::vector<std::string> splitWords(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream stream(text);
    std::string word;
    while (stream >> word)
        words.push_back(word);
    return words;
}

bool parseUnsigned(const std::string& text, uint64_t& value, int base)
{
    std::string digits = text;
    if (base == 16 && digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
        digits.erase(0, 2);
    // strtoull would accept a sign and turn "-1" into the largest value.
    if (digits.empty() || digits[0] == '-' || digits[0] == '+')
        return false;
    // strtoull sets errno on overflow but does not clear it on success.
    errno = 0;
    char* end = nullptr;
    const unsigned long long parsed = std::strtoull(digits.c_str(), &end, base);
    if (errno != 0 || end == digits.c_str() || *end != '\0')
        return false;
    value = parsed;
    return true;
}

} // namespace sysprobe
