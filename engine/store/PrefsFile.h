// The preference store's on-disk format: turning a table of values into the bytes of a store file
// and back. The format itself is described at the top of PrefsFile.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace gallop {

// An entry line of a type this build does not know, kept byte for byte so that a newer build's
// progress survives a session in an older one.
struct ForeignLine {
    std::string text;
    bool operator==(const ForeignLine&) const = default;
};

using PrefValue = std::variant<std::int32_t, float, ForeignLine>;
using PrefTable = std::map<std::string, PrefValue, std::less<>>;

class PrefsFile {
public:
    static constexpr int kVersion = 1;
    // Far above anything the game stores; a bigger file did not come from us and is not read.
    static constexpr std::size_t kMaxBytes = std::size_t{4} << 20;

    struct Parsed {
        // Header, every line, the entry count and the checksum all check out.
        bool intact = false;
        // The header's version, 0 when the header is unreadable.
        int version = 0;
        // Everything when intact; otherwise whatever complete, valid entry lines could be salvaged.
        PrefTable entries;
        // Why the file is not intact, for the log.
        std::string problem;
    };

    static std::string encode(const PrefTable& table);
    static Parsed decode(std::string_view bytes);

    static std::uint32_t crc32(std::string_view bytes);
};

} // namespace gallop
