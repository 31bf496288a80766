// Reading text art, the form of the pictures and of the golden frames: what a well-formed file
// gives, and where a wrong one is wrong.
#include <gtest/gtest.h>

#include <sstream>

#include "textart.h"

namespace {

TEST(TextArt, LegendThenRowsWithCommentsAndBlankLinesBetween) {
    std::istringstream in(
        "// two by three\r\n. = 0\r\n# = 15\n\nr = 229\n.#\n// a comment\nr.\n\n#r\n");
    TextArt art;
    std::string error;
    ASSERT_TRUE(ReadTextArt(in, "art", art, error)) << error;
    EXPECT_EQ(art.Width, 2);
    EXPECT_EQ(art.Height, 3);
    EXPECT_EQ(art.Pixels, (std::vector<uint8_t>{0, 15, 229, 0, 15, 229}));
}

TEST(TextArt, SaysWhereAWrongFileIsWrong) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {". = 0\n...\n.x.\n", "art:3: 'x' not in the legend"},
        {". = 0\n...\n....\n", "art:3: row is 4 wide, not 3"},
        {". = 300\n...\n", "art:1: colour index 300 out of range"},
        {"// nothing\n. = 0\n", "art: no pixel rows"},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        TextArt art;
        std::string error;
        EXPECT_FALSE(ReadTextArt(in, "art", art, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

} // namespace
