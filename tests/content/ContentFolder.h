// A content folder of the test's own, holding whatever records the test writes into it; the
// records are looked for there until the test ends.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/records/ContentFiles.h"

namespace gallop::content {

class ContentFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("gallop-content-records-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        ContentFiles::setFolder(dir_.string());
    }
    void TearDown() override {
        ContentFiles::setFolder({});
        std::filesystem::remove_all(dir_);
    }
    void write(const char* name, const std::string& text) {
        std::ofstream(dir_ / name, std::ios::trunc) << text;
    }
    std::filesystem::path dir_;
};

} // namespace gallop::content
