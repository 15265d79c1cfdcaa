/*
 * Tests the readers for text and JSON files on input that could hang them, flood memory or end up
 * quoted in a message. ReadTextFile and ParseJsonText both return a bool and give the reason for a
 * failure through an output argument. The checks also cover what is left in the result after a
 * failure: empty text, or a null JSON value.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/EngineFixture.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/TextFile.h"

TEST(TextFile, ReadsOnlyRegularFilesOfBoundedSize) {
    TempDir dir;
    const std::string fifo = dir / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string big = dir / "big.txt";
    // One byte over the limit, against a file of exactly the limit below, which must be read in
    // full.
    std::ofstream(big) << std::string(kMaxTextFileBytes + 1, 'x');
    const std::string fits = dir / "fits.txt";
    std::ofstream(fits) << std::string(kMaxTextFileBytes, 'x');
    struct Case {
        std::string path, why;  // why "" when the read succeeds
    };
    // The status file in /proc reports a size of 0 yet has text, so a reader that went by the
    // reported size would return nothing.
    const Case cases[] = {
        {"", ": no file named"},
        {dir.path.string(), dir.path.string() + ": is a folder, not a file"},
        {fifo, fifo + ": is not a regular file"},
        {"/dev/zero", "/dev/zero: is not a regular file"},
        {"/dev/null", "/dev/null: is not a regular file"},
        {big, big + ": is over 4 MB"},
        // Files that report no size and then fail to read, or read on and on.
        {"/proc/self/mem", "/proc/self/mem: cannot be read: Input/output error"},
        {"/proc/self/clear_refs", "/proc/self/clear_refs: cannot be read: "},
        {fits, ""},
        {"/proc/self/status", ""},
    };
    for (const Case& c : cases) {
        // Starts with old text to show that a failed read clears it.
        std::string text = "left over", why;
        const bool ok = ReadTextFile(c.path, text, why);
        EXPECT_EQ(ok, c.why.empty()) << c.path << ": " << why;
        if (c.why.empty()) {
            EXPECT_FALSE(text.empty()) << c.path;
        } else {
            // Compared as a prefix, since some cases leave out the system's own wording at the
            // end.
            EXPECT_EQ(why.rfind(c.why, 0), 0u) << c.path << ": " << why;
            EXPECT_EQ(text, "") << c.path;
        }
    }
    std::string text, why;
    ASSERT_TRUE(ReadTextFile(fits, text, why));
    EXPECT_EQ(text.size(), kMaxTextFileBytes);
}

TEST(JsonFile, ANulByteEndsNothing) {
    nlohmann::json out;
    std::string why;
    const std::string text("{\"a\": 1}\n\0{garbage", 18);
    EXPECT_FALSE(ParseJsonText(text, "c.json", out, why));
    EXPECT_EQ(why, "c.json:2:1: a NUL byte");
    EXPECT_TRUE(out.is_null());
}

// A config cut off inside the secret's string, or broken right after it,
// must name the place and never the text the parser had read.
TEST(JsonFile, AnErrorNeverQuotesTheText) {
    const std::string secret = "0123456789abcdef0123456789abcdef";
    // The value is placed where a parser's message might quote it: in an open string, before a bad
    // character, as a key, as a bare word, after a broken escape and as part of an overflowing
    // number.
    const std::string cases[] = {
        "{\"appSecret\": \"" + secret,
        "{\"appSecret\": \"" + secret + "\t\"}",
        "{\"appSecret\": \"" + secret + "\x01\"}",
        "{\"appSecret\": \"" + secret + "\", oops}",
        "{\"appSecret\": \"x\",\n \"" + secret + "\" }",
        "{\"appSecret\": " + secret + "}",
        "{\"appSecret\": \"\\uZ" + secret + "\"}",
        "{\"n\": 1e400" + secret + "}",
        "{\"n\": 1e400, \"appSecret\": \"" + secret + "\"}",
    };
    for (const std::string& text : cases) {
        nlohmann::json out;
        std::string why;
        EXPECT_FALSE(ParseJsonText(text, "c.json", out, why)) << text;
        EXPECT_EQ(why.rfind("c.json:", 0), 0u) << why;
        // The first and last 8 characters are checked too, to catch a message that quotes only a
        // piece.
        for (const std::string& part : {secret, secret.substr(0, 8), secret.substr(24)})
            EXPECT_EQ(why.find(part), std::string::npos) << text << "\n" << why;
    }
}
