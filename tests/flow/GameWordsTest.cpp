/*
 * Pins the wording shown to the player: numbered marks are filled by position, and a saved
 * picture's path is told as a folder and a file name instead of being shown raw.
 */
#include <gtest/gtest.h>

#include <string>

#include "flow/GameWords.h"

namespace {

TEST(GameWords, FillInReplacesEachMarkByItsArgument) {
    EXPECT_EQ(FillIn("{0}/3, {1} today, {0} left", {2, 5}), "2/3, 5 today, 2 left");
    EXPECT_EQ(FillIn("no marks", {1}), "no marks");
    EXPECT_EQ(FillIn("{1} before {0}", {std::string_view("a"), std::string_view("b")}), "b before a");
    // An argument that looks like a mark is written as it is.
    EXPECT_EQ(FillIn("{0} and {1}", {std::string_view("{1}"), std::string_view("x")}), "{1} and x");
}

TEST(GameWords, ASavedPictureIsNamedByItsFolderAndFileOnTheirOwnLines) {
    const std::string path = "/home/player/.local/share/Whiskbot/Screenshots/Whiskbot-20260105-100017.png";
    for (bool chinese : {false, true}) {
        const std::string said = PictureSavedWords(chinese, path);
        SCOPED_TRACE(said);
        EXPECT_NE(said.find("\nWhiskbot-20260105-100017.png"), std::string::npos) << "the file name starts a line";
        const size_t folder = said.find("Screenshots");
        ASSERT_NE(folder, std::string::npos);
        // The last line break before the folder is also the first in the text, so exactly one line
        // comes before it.
        EXPECT_EQ(said.rfind('\n', folder), said.find('\n')) << "the folder's name is on the second line";
        EXPECT_EQ(said.find("/home"), std::string::npos) << "no raw path";
        EXPECT_EQ(said.find('/'), std::string::npos);
    }
    // Guards against both languages returning the same words.
    EXPECT_NE(PictureSavedWords(false, path), PictureSavedWords(true, path));
}

}  // namespace
