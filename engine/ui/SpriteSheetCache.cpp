/*
 * Turns painted sprites into one byte string and back. save writes magic, format, key and a hash
 * of the body, then the body: a count and, per sprite, name length, name, side, four borders and
 * raw pixels. load reads the same fields in the same order through Reader and hands the sprites
 * over once all checks pass, so the two must change together. Numbers are stored as they lie in
 * memory.
 */
#include "engine/ui/SpriteSheetCache.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Log.h"

namespace gallop::ui {
namespace {

constexpr char kMagic[4] = {'G', 'S', 'P', 'R'};
// load turns away a file with another number, so a change to the layout that save writes needs a
// new one.
constexpr uint32_t kFormat = 2;
// Far above what the art paints (a few MB); a file claiming more is not ours.
constexpr size_t kMaxBytes = 64u << 20;
// Bounds one sprite to 1024 * 1024 * 4 bytes, 4 MiB, before load asks for its pixels.
constexpr uint32_t kMaxSide = 1024;

template <class T> void put(std::string& out, const T& v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// Reads from a byte string, failing (for good) at the first read past its end.
struct Reader {
    const std::string& s;
    size_t at = 0;
    bool ok = true;
    template <class T> T get() {
        T v{};
        // at moves only after this test has passed, so it stays within s.size() and the
        // subtraction cannot wrap round.
        if (!ok || s.size() - at < sizeof v) {
            ok = false;
            return v;
        }
        std::memcpy(&v, s.data() + at, sizeof v);
        at += sizeof v;
        return v;
    }
    std::string bytes(size_t n) {
        if (!ok || s.size() - at < n) {
            ok = false;
            return {};
        }
        std::string out = s.substr(at, n);
        at += n;
        return out;
    }
};

} // namespace

// Passing one call's result as h of the next gives the same hash as the joined bytes; with no
// bytes h comes back unchanged.
uint64_t SpriteSheetCache::hash(const void* data, size_t bytes, uint64_t h) {
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < bytes; ++i) {
        h ^= p[i];
        h *= 0x100000001b3ull;
    }
    return h;
}

bool SpriteSheetCache::load(const std::string& path, uint64_t key, std::vector<PaintedSprite>& out) {
    if (path.empty()) return false;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return false; // nothing kept yet
    // Stays empty when the file is over the limit, which then fails the header check below.
    std::string file;
    if (size <= kMaxBytes) {
        std::ifstream in(path, std::ios::binary);
        file.assign(std::istreambuf_iterator<char>(in), {});
    }
    const size_t head = sizeof kMagic + sizeof(uint32_t) + sizeof(uint64_t) + sizeof(uint64_t);
    if (file.size() < head || std::memcmp(file.data(), kMagic, sizeof kMagic) != 0) {
        Log::error("ui sprites: ", path, " is not a sprite sheet; painting the sprites again");
        return false;
    }
    Reader r{file, sizeof kMagic};
    const auto format = r.get<uint32_t>();
    const auto fileKey = r.get<uint64_t>();
    const auto sum = r.get<uint64_t>();
    if (format != kFormat || fileKey != key) {
        Log::info("ui sprites: the kept sheet is of other art; painting the sprites again");
        return false;
    }
    std::vector<PaintedSprite> sprites;
    // The sum covers all bytes after the 24-byte header. When it differs, count is 0 and no record
    // is parsed.
    bool ok = hash(file.data() + head, file.size() - head) == sum;
    const auto count = ok ? r.get<uint32_t>() : 0;
    for (uint32_t i = 0; ok && i < count; ++i) {
        PaintedSprite p;
        const auto nameLength = r.get<uint32_t>();
        // A length over 256 asks for the whole file's size, which is more than is left after the
        // header, so the read fails and r.ok drops.
        p.name = r.bytes(nameLength <= 256 ? nameLength : file.size());
        const auto side = r.get<uint32_t>();
        for (int k = 0; k < 4; ++k) p.border[k] = r.get<float>();
        ok = r.ok && side > 0 && side <= kMaxSide;
        if (!ok) break;
        p.size = int(side);
        const std::string px = r.bytes(size_t(side) * side * 4);
        p.rgba.assign(px.begin(), px.end());
        ok = r.ok;
        sprites.push_back(std::move(p));
    }
    // Bytes left over after the last sprite count as damage too.
    if (!ok || r.at != file.size() || sprites.empty()) {
        Log::error("ui sprites: ", path, " is damaged; painting the sprites again");
        return false;
    }
    out = std::move(sprites);
    return true;
}

bool SpriteSheetCache::save(const std::string& path, uint64_t key,
                            const std::vector<PaintedSprite>& sprites) {
    if (path.empty() || sprites.empty()) return false;
    std::string body;
    put(body, uint32_t(sprites.size()));
    for (const PaintedSprite& p : sprites) {
        if (p.size <= 0 || p.rgba.size() != size_t(p.size) * size_t(p.size) * 4) return false;
        put(body, uint32_t(p.name.size()));
        body += p.name;
        put(body, uint32_t(p.size));
        for (int k = 0; k < 4; ++k) put(body, float(p.border[k]));
        body.append(reinterpret_cast<const char*>(p.rgba.data()), p.rgba.size());
    }
    std::string file(kMagic, sizeof kMagic);
    put(file, kFormat);
    put(file, key);
    put(file, hash(body.data(), body.size()));
    file += body;

    const std::string tmp = path + ".new";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(file.data(), std::streamsize(file.size()));
        // Closing flushes, so a failed write shows in the stream state before the test; a failed
        // open shows there as well.
        out.close();
        if (!out) {
            Log::info("ui sprites: cannot keep the painted sprites in ", tmp);
            std::error_code ignored;
            std::filesystem::remove(tmp, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        Log::info("ui sprites: cannot keep the painted sprites in ", path, ": ", ec.message());
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

} // namespace gallop::ui
