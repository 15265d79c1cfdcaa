#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/storage/Settings.h"

// A temp folder removed at the end of the test.
struct FlowTempDir {
    std::filesystem::path path;
    FlowTempDir() {
        char tmpl[] = "/tmp/whiskbot-flowdata-XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~FlowTempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string File(const std::string& name) const { return (path / name).string(); }
};

// The whole store as key -> text, to compare against an expected table.
inline std::map<std::string, std::string> StoreContents(const Settings& s) {
    std::map<std::string, std::string> out;
    for (auto& [k, v] : s.All()) out[k] = v;
    return out;
}

// A real store file in a temp folder.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(store.Open(dir.File("settings.db"))); }
    FlowTempDir dir;
    Settings store;
};
