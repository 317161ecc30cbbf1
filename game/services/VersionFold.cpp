// The version answer's parser, alone in a file so that it can be fuzzed without the engine.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "game/services/VersionManager.h"

namespace gallop::game {

namespace {

bool isSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// A signed 32-bit decimal with white space around it; nothing for anything else, overflow included.
std::optional<int32_t> readPart(const std::string& s) {
    size_t i = 0, end = s.size();
    while (i < end && isSpace(s[i])) ++i;
    while (end > i && isSpace(s[end - 1])) --end;
    bool negative = false;
    if (i < end && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    if (i == end) return std::nullopt;
    int64_t value = 0;
    for (; i < end; ++i) {
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
        value = value * 10 + (s[i] - '0');
        if (value > int64_t(std::numeric_limits<int32_t>::max()) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min())
        return std::nullopt;
    return int32_t(value);
}

} // namespace

int VersionManager::Fold(const std::string& version, bool& failed) {
    uint32_t number = 0; // unsigned, so the wrap on overflow is defined
    size_t start = 0;
    while (true) {
        const size_t dot = version.find('.', start);
        const std::string part =
            version.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (auto v = readPart(part))
            number = number * 10u + uint32_t(*v);
        else
            failed = true;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return int(int32_t(number));
}

} // namespace gallop::game
