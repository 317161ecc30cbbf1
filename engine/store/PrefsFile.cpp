// Store file format, version 1. Plain text so a player's file can be read in any editor when a bug
// report comes in, with a checksum so that a torn or damaged file is never mistaken for a good one.
//
//     gallop-prefs 1
//     i Horse0%20(Entity)Rank 3
//     f MusicVolume 0.75
//     end 2 3bbe5bd3
//
// - Every line ends in '\n' (never "\r\n") and holds only printable ASCII (0x20..0x7E).
// - The first line is "gallop-prefs <version>", the version a positive decimal number.
// - Then one entry line per key, in any order: "<type> <key> <value>", single spaces between.
//     type  one lowercase letter. 'i' is a 32-bit signed int in decimal; 'f' is a 32-bit float in
//           the shortest decimal form that reads back to the same bits ("inf", "-inf" for the
//           infinities; "nan" or "-nan" for a NaN, whose payload is not kept).
//     key   the key's bytes, with '%', space and every byte outside 0x21..0x7E written as %XX
//           (two upper-case hex digits), so a key holds any bytes and never contains a space.
//     value runs to the end of the line.
//   A letter this version does not know is another version's type: its line is kept verbatim and
//   written back on the next save. A later key line replaces an earlier one.
// - The last line is "end <count> <crc>": the number of entry lines in decimal and the CRC-32
//   (IEEE 802.3, as zlib computes it) of every byte before "end", as 8 lower-case hex digits.
//   Nothing follows it.
//
// Every later version must keep this framing (header, entry line grammar, trailer) and the meaning
// of the letters it has given out, and may only add letters; that is what lets an older build
// load a newer file, use what it knows and keep the rest.
#include "engine/store/PrefsFile.h"

#include <array>
#include <charconv>
#include <cmath>
#include <vector>

namespace gallop {
namespace {

constexpr std::string_view kMagic = "gallop-prefs ";
constexpr std::string_view kTrailer = "end ";

constexpr std::array<std::uint32_t, 256> makeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
constexpr auto kCrcTable = makeCrcTable();

bool isTokenByte(unsigned char c) {
    return c > 0x20 && c < 0x7F;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

void appendKey(std::string& out, std::string_view key) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (char ch : key) {
        auto c = static_cast<unsigned char>(ch);
        if (isTokenByte(c) && c != '%') {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
}

bool unescapeKey(std::string_view token, std::string& key) {
    key.clear();
    for (std::size_t i = 0; i < token.size(); ++i) {
        if (token[i] != '%') {
            key += token[i];
            continue;
        }
        if (i + 2 >= token.size()) return false;
        int hi = hexDigit(token[i + 1]), lo = hexDigit(token[i + 2]);
        if (hi < 0 || lo < 0) return false;
        key += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return true;
}

template <class T> bool parseWhole(std::string_view text, T& value, int base = 10) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return ec == std::errc{} && end == text.data() + text.size();
}

bool parseFloat(std::string_view text, float& value) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc{} && end == text.data() + text.size();
}

void appendFloat(std::string& out, float value) {
    if (std::isnan(value)) {
        out += std::signbit(value) ? "-nan" : "nan";
        return;
    }
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, end);
}

void appendLine(std::string& out, std::string_view key, const PrefValue& value) {
    if (const auto* foreign = std::get_if<ForeignLine>(&value)) {
        out += foreign->text;
    } else if (const auto* i = std::get_if<std::int32_t>(&value)) {
        out += "i ";
        appendKey(out, key);
        out += ' ';
        out += std::to_string(*i);
    } else {
        out += "f ";
        appendKey(out, key);
        out += ' ';
        appendFloat(out, std::get<float>(value));
    }
    out += '\n';
}

bool parseEntry(std::string_view line, std::string& key, PrefValue& value) {
    for (char ch : line) {
        auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c > 0x7E) return false;
    }
    if (line.size() < 3 || line[0] < 'a' || line[0] > 'z' || line[1] != ' ') return false;
    std::size_t keyEnd = line.find(' ', 2);
    if (keyEnd == std::string_view::npos) return false;
    if (!unescapeKey(line.substr(2, keyEnd - 2), key)) return false;
    std::string_view text = line.substr(keyEnd + 1);
    switch (line[0]) {
    case 'i': {
        std::int32_t i = 0;
        if (!parseWhole(text, i)) return false;
        value = i;
        return true;
    }
    case 'f': {
        float f = 0.f;
        if (!parseFloat(text, f)) return false;
        value = f;
        return true;
    }
    default:
        value = ForeignLine{std::string(line)};
        return true;
    }
}

int parseHeader(std::string_view line) {
    if (!line.starts_with(kMagic)) return 0;
    int version = 0;
    std::string_view digits = line.substr(kMagic.size());
    if (digits.size() > 9 || !parseWhole(digits, version) || version <= 0) return 0;
    return version;
}

bool parseTrailer(std::string_view line, std::size_t& count, std::uint32_t& crc) {
    if (!line.starts_with(kTrailer)) return false;
    line.remove_prefix(kTrailer.size());
    std::size_t space = line.find(' ');
    if (space == std::string_view::npos) return false;
    std::string_view crcText = line.substr(space + 1);
    return parseWhole(line.substr(0, space), count) && crcText.size() == 8 && parseWhole(crcText, crc, 16);
}

} // namespace

std::uint32_t PrefsFile::crc32(std::string_view bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (char ch : bytes) c = kCrcTable[(c ^ static_cast<unsigned char>(ch)) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::string PrefsFile::encode(const PrefTable& table) {
    std::string out;
    out.reserve(32 + table.size() * 48);
    out += kMagic;
    out += std::to_string(kVersion);
    out += '\n';
    for (const auto& [key, value] : table) appendLine(out, key, value);
    char crc[9];
    std::uint32_t sum = crc32(out);
    for (int i = 7; i >= 0; --i, sum >>= 4) crc[i] = "0123456789abcdef"[sum & 15u];
    crc[8] = '\0';
    out += kTrailer;
    out += std::to_string(table.size());
    out += ' ';
    out += crc;
    out += '\n';
    return out;
}

PrefsFile::Parsed PrefsFile::decode(std::string_view bytes) {
    Parsed parsed;
    auto fail = [&](std::string why) {
        if (parsed.problem.empty()) parsed.problem = std::move(why);
    };

    // Only lines that reached their '\n' count: a torn write leaves its last line unfinished, and a
    // cut-short number would otherwise read as a different value.
    std::vector<std::size_t> starts;
    std::size_t complete = 0;
    for (std::size_t pos = 0; pos < bytes.size();) {
        std::size_t nl = bytes.find('\n', pos);
        if (nl == std::string_view::npos) {
            fail("the last line is unfinished");
            break;
        }
        starts.push_back(pos);
        pos = nl + 1;
        complete = pos;
    }
    starts.push_back(complete);
    std::size_t lineCount = starts.size() - 1;
    auto line = [&](std::size_t n) { return bytes.substr(starts[n], starts[n + 1] - starts[n] - 1); };
    if (lineCount == 0) {
        fail("the file is empty");
        return parsed;
    }

    parsed.version = parseHeader(line(0));
    std::size_t first = parsed.version > 0 ? 1 : 0;
    if (parsed.version == 0) fail("the header is unreadable");

    std::size_t count = 0;
    std::uint32_t crc = 0;
    std::size_t last = lineCount;
    if (lineCount >= 2 && parseTrailer(line(lineCount - 1), count, crc)) {
        last = lineCount - 1;
        if (count != last - first) fail("the trailer's entry count is wrong");
        if (crc != crc32(bytes.substr(0, starts[last]))) fail("the checksum does not match");
    } else {
        fail("the trailer is missing");
    }

    std::string key;
    PrefValue value;
    for (std::size_t n = first; n < last; ++n) {
        if (parseEntry(line(n), key, value)) {
            parsed.entries.insert_or_assign(key, std::move(value));
        } else {
            fail("line " + std::to_string(n + 1) + " is not a valid entry");
        }
    }
    parsed.intact = parsed.problem.empty();
    return parsed;
}

} // namespace gallop
