#pragma once
// A fresh folder under the private settings folder for each test, with a
// settings file path in it and helpers to set and inspect its bytes.
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

class SettingsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = std::filesystem::path(SettingsFolder())
            / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        file = (folder / "test.ini").string();
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(folder, ec);
    }

    void put(std::string_view bytes) const
    {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    std::string contents() const
    {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Every entry of the folder: the settings file and nothing left behind.
    // The folder's files but the writers' lock files (".<name>.lock"), which
    // stay once made.
    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (!(name.starts_with(".") && name.ends_with(".lock")))
                names.push_back(name);
        }
        return names;
    }

    std::filesystem::path folder;
    std::string file;
};
