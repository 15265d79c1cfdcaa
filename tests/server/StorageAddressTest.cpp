#include <gtest/gtest.h>

#include "ApiServer.h"
#include "Storage.h"
#include "TempDir.h"

TEST(StorageAddress, APasswordIsNeverShown) {
    const struct {
        const char* address;
        const char* shown;
    } cases[] = {
        {"postgresql://ann:hunter2@db.example:5432/whiskbot", "postgresql://ann:***@db.example:5432/whiskbot"},
        {"postgres://ann:p%40ss@db.example/whiskbot?sslmode=require", "postgres://ann:***@db.example/whiskbot?sslmode=require"},
        {"postgresql://ann@db.example/whiskbot", "postgresql://ann@db.example/whiskbot"},
        {"postgresql:///whiskbot?host=/run/postgresql", "postgresql:///whiskbot?host=/run/postgresql"},
        {"data/server.db", "data/server.db"},
    };
    for (const auto& c : cases) EXPECT_EQ(store::Printable(c.address), c.shown) << c.address;
}

TEST(StorageAddress, AServerThatCannotReachItsDatabaseSaysWhereWithoutThePassword) {
    TempDir dir;
    ServerConfig config;
    config.port = 0;
    config.dbFile = "postgresql://ann:hunter2@/whiskbot?host=" + dir.str();
    ApiServer server(config);
    std::string why;
    EXPECT_FALSE(server.Start(why));
    EXPECT_NE(why.find("ann:***@"), std::string::npos) << why;
    EXPECT_EQ(why.find("hunter2"), std::string::npos) << why;
}
