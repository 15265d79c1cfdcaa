// Libraries opened at run time: found ahead on a thread or on first use,
// and a missing library or symbol reported rather than crashing.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/LateLibrary.h"

TEST(LateLibrary, BindsSymbolsOpenedAheadOrOnFirstUseAndSaysWhyWhenItCannot) {
    struct Case {
        const char* name;
        const char* file;
        const char* symbol;
        bool ahead, found;
    } cases[] = {
        {"ahead", "libm.so.6", "cos", true, true},
        {"on first use", "libm.so.6", "cos", false, true},
        {"no such symbol", "libm.so.6", "no_such_function", true, false},
        {"no such library", "libno-such-library.so.0", "cos", true, false},
    };
    for (const Case& c : cases) {
        LateLibrary lib(c.file);
        if (c.ahead) lib.OpenAhead();
        double (*fn)(double) = nullptr;
        EXPECT_EQ(lib.Bind(c.symbol, fn), c.found) << c.name;
        if (c.found) {
            ASSERT_NE(fn, nullptr) << c.name;
            EXPECT_DOUBLE_EQ(fn(0.5), std::cos(0.5)) << c.name;
            EXPECT_TRUE(lib.error().empty()) << c.name;
        } else {
            EXPECT_EQ(fn, nullptr) << c.name;
            EXPECT_FALSE(lib.error().empty()) << c.name;
        }
    }
}
