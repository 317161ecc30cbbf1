// Walking UTF-8 text one character at a time; broken bytes read as U+FFFD, never past the end.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gallop::ui {

struct Utf8 {
    // Decodes the character at `i` and moves `i` past it.
    static uint32_t next(std::string_view s, size_t& i) {
        auto b = [&](size_t k) { return uint8_t(s[k]); };
        uint8_t c = b(i);
        int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (n < 0 || i + size_t(n) >= s.size() + (n == 0 ? 1 : 0)) {
            ++i;
            return n == 0 ? c : 0xFFFD;
        }
        uint32_t cp = n == 0 ? c : c & (0x3F >> n);
        for (int k = 1; k <= n; ++k) {
            if ((b(i + size_t(k)) & 0xC0) != 0x80) {
                ++i;
                return 0xFFFD;
            }
            cp = (cp << 6) | (b(i + size_t(k)) & 0x3F);
        }
        i += size_t(n) + 1;
        return cp;
    }
    static size_t count(std::string_view s) {
        size_t n = 0;
        for (size_t i = 0; i < s.size(); ++n) next(s, i);
        return n;
    }
    // The byte where the character before `i` starts.
    static size_t previous(std::string_view s, size_t i) {
        if (i == 0) return 0;
        --i;
        while (i > 0 && (uint8_t(s[i]) & 0xC0) == 0x80) --i;
        return i;
    }
    static void append(std::string& out, uint32_t cp) {
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }
};

} // namespace gallop::ui
