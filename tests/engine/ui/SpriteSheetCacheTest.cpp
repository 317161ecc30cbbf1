// The kept sprites: used only when they were written for the same art and the file is whole;
// anything else is refused (and said), so the caller paints again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/SpriteSheetCache.h"

namespace gallop::test {
namespace {

using ui::PaintedSprite;
using ui::SpriteSheetCache;

// Order counts, and the floats in border are compared exactly: a sheet read back must hold the
// very values that were saved, not close ones.
bool same(const std::vector<PaintedSprite>& a, const std::vector<PaintedSprite>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name || a[i].size != b[i].size || a[i].rgba != b[i].rgba ||
            a[i].border != b[i].border)
            return false;
    return true;
}

class SpriteSheetCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps two test runs on one machine out of each other's folder. Tests
        // within one run share the name, so TearDown has to empty it before the next SetUp.
        dir = std::filesystem::temp_directory_path() / ("gallop-sheet-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        path = (dir / "ui-sprites.cache").string();
        for (int k = 0; k < 3; ++k) {
            // Sizes 4, 5 and 6 give 64, 100 and 144 bytes of pixels, so a reader that assumed one
            // size for the whole sheet would be caught. The byte pattern wraps at 256 (for the
            // first sprite i = 37 gives 259, stored as 3) and shifts by k, so swapped sprites
            // differ too.
            PaintedSprite p{"sprite" + std::to_string(k), 4 + k, {}, Vec4(float(k))};
            for (int i = 0; i < p.size * p.size * 4; ++i) p.rgba.push_back(uint8_t(i * 7 + k));
            sheet.push_back(p);
        }
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string read() const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void write(const std::string& bytes) const {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    std::filesystem::path dir;
    std::string path;
    std::vector<PaintedSprite> sheet;
};

TEST_F(SpriteSheetCacheTest, WhatIsKeptComesBackForTheSameArtOnly) {
    std::vector<PaintedSprite> out;
    EXPECT_FALSE(SpriteSheetCache::load(path, 42, out)); // nothing kept yet
    ASSERT_TRUE(SpriteSheetCache::save(path, 42, sheet));
    // A save that succeeded must leave no ".new" file beside the kept one.
    EXPECT_FALSE(std::filesystem::exists(path + ".new"));
    ASSERT_TRUE(SpriteSheetCache::load(path, 42, out));
    EXPECT_TRUE(same(out, sheet));

    // Emptied by hand, because the sprites from the load above would otherwise still be there to
    // upset the check that a refused load hands back nothing.
    out.clear();
    int errors = Log::errorCount();
    EXPECT_FALSE(SpriteSheetCache::load(path, 43, out)); // other art: painted again, no fault
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(Log::errorCount(), errors);
}

TEST_F(SpriteSheetCacheTest, ADamagedFileIsRefusedAndSaid) {
    ASSERT_TRUE(SpriteSheetCache::save(path, 42, sheet));
    const std::string whole = read();
    std::string flipped = whole;
    // Flips a single bit and leaves the length alone, so comparing sizes cannot reveal this
    // damage; the contents have to be checked.
    flipped[flipped.size() - 10] ^= 0x40;
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"one pixel changed", flipped},
        {"cut short", whole.substr(0, whole.size() - 1)},
        {"longer", whole + "x"},
        {"only the header", whole.substr(0, 24)},
        {"not a sheet", std::string(whole.size(), 'a')},
        {"empty", ""},
    };
    // Each case is loaded with 42, the key the sheet was saved under, so the refusal comes from
    // the damage and not from asking for other art. Exactly one error per file is expected, unlike
    // the silent refusal of a sheet kept for another key.
    for (const Case& c : cases) {
        write(c.bytes);
        std::vector<PaintedSprite> out;
        int errors = Log::errorCount();
        EXPECT_FALSE(SpriteSheetCache::load(path, 42, out)) << c.what;
        EXPECT_EQ(Log::errorCount(), errors + 1) << c.what;
        EXPECT_TRUE(out.empty()) << c.what;
    }
}

TEST_F(SpriteSheetCacheTest, AFolderThatCannotBeWrittenKeepsNothingAndIsNoFault) {
    // SetUp makes only dir, so the folder "missing" does not exist and the file cannot be opened
    // there. The save reports this by returning false alone and logs nothing.
    const std::string nowhere = (dir / "missing" / "ui-sprites.cache").string();
    int errors = Log::errorCount();
    EXPECT_FALSE(SpriteSheetCache::save(nowhere, 42, sheet));
    EXPECT_EQ(Log::errorCount(), errors);
    EXPECT_FALSE(std::filesystem::exists(nowhere + ".new"));
}

} // namespace
} // namespace gallop::test
