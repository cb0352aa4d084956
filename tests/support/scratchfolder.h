#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// A fresh, empty folder for the running test: <below>/<suite>.<test> (a parameterised test's '/' made '_').
inline std::filesystem::path FreshTestFolder(const std::filesystem::path& below) {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    const std::filesystem::path folder = below / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// A folder of its own for each test, <build>/test_scratch/<room>/<suite>.<test>, removed after the test.
class ScratchFolder : public ::testing::Test {
protected:
    explicit ScratchFolder(const char* room) : room(room) {}

    void SetUp() override {
        root = FreshTestFolder(std::filesystem::path(TOV_BINARY_DIR) / "test_scratch" / room);
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    std::string Host(const std::string& rel) const { return (root / rel).string(); }

    std::filesystem::path root;

private:
    const char* room;
};
