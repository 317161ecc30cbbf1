// A store of one test's own: a fresh folder named after the running test, opened in place of the
// process's store, and on close the old store back and the folder gone, so no test sees another's
// saves or leaves its own behind.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/store/Prefs.h"

namespace gallop::test {

class ScratchSaves {
public:
    // `tag` keeps the folders of different fixtures apart, e.g. "ride".
    void open(const std::string& tag) {
        // A parameterised test's name carries a '/', which would make a folder in a folder and
        // leave the outer one behind.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = std::filesystem::temp_directory_path() /
               ("gallop-" + tag + "-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(dir_);
        old_ = Prefs::replace();
        ASSERT_TRUE(Prefs::open(dir_.string())) << dir_;
        open_ = true;
    }
    void close() {
        if (!open_) return;
        Prefs::replace(std::move(old_));
        std::filesystem::remove_all(dir_);
        open_ = false;
    }
    ~ScratchSaves() { close(); }
    const std::filesystem::path& folder() const { return dir_; }

private:
    std::filesystem::path dir_;
    std::unique_ptr<PrefStore> old_;
    bool open_ = false;
};

} // namespace gallop::test
