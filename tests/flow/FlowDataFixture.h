#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <string>

#include "TempDir.h"
#include "engine/storage/Settings.h"

// The whole store as key -> text, to compare against an expected table.
inline std::map<std::string, std::string> StoreContents(const Settings& s) {
    std::map<std::string, std::string> out;
    for (auto& [k, v] : s.All()) out[k] = v;
    return out;
}

// A real store file in a temp folder.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(store.Open(dir / "settings.db")); }
    TempDir dir;
    Settings store;
};
