// MAIN MENU: one entry at a time with its title and picture, a ring of six under the knob.
#include "drive.h"

#include "core/graphics/data/images.h"
#include "core/graphics/rle.h"

namespace {

using namespace drive;

// The two title lines and the picture that one main-menu entry shows. Entries lists them in ring
// order, so the menu cursor value 0 to 5 indexes it directly.
struct EntryLook {
    const char* title1;
    const char* title2;
    const RleImage* picture;
};
const EntryLook Entries[6] = {
    {"ALT", "SETUP", &ImgAltSetup},   {"VSI", "SETUP", &ImgVsiSetup},
    {"ASI", "SETUP", &ImgAsiSetup},   {"TIMERS", "SETUP", &ImgTimersSetup},
    {"MISC", "SETUP", &ImgMiscSetup}, {"ADC", "VALUES", &ImgAdcValues},
};

// The picture box's top-left corner, 10, 41, is the origin that ExpectEntryShown passes to
// DrawRleImage. Comparing this box therefore covers the picture exactly where it is drawn.
constexpr Box PictureBox = {10, 41, 59, 90};
// Right of the picture, below the header, left of the scroll bar, above the footer.
constexpr Box TitleBox = {60, 26, 152, 101};

// Each box is compared with what the drawing calls produce when drawn alone in that box, so the
// rest of the frame may differ. The titles are centred on x 108 at rows 46 and 64, and the scroll
// bar must stand at entry out of 6.
void ExpectEntryShown(int entry, const std::string& what) {
    const EntryLook& e = Entries[entry];
    EXPECT_TRUE(Pixels(TitleBox) ==
                DrawnBy(TitleBox,
                        [&] {
                            DrawText(108, 46, e.title1, 10, AlignCentre, ClrWhite);
                            DrawText(108, 64, e.title2, 10, AlignCentre, ClrWhite);
                        }))
        << what << ": titles of entry " << entry;
    EXPECT_TRUE(Pixels(PictureBox) ==
                DrawnBy(PictureBox, [&] { DrawRleImage(10, 41, *e.picture); }))
        << what << ": picture of entry " << entry;
    ExpectScrollBar(uint16_t(entry), 6, what);
    // Requires that something was actually drawn in the title box, in addition to the match above.
    EXPECT_TRUE(Lit(TitleBox)) << what << ": titles drawn";
}

TEST(MainMenu, OpensOnAltSetupWithTheScrollBarAtTheTop) {
    HeadlessSession s;
    OpenMainMenu(s);
    EXPECT_EQ(Instrument.MenuState.Cursor, 0);
    ExpectEntryShown(0, "from the flight display");
}

TEST(MainMenu, TheKnobTurnsARingOfSix) {
    // Every case starts from entry 0. Forward turns land on clicks mod 6, and backward turns count
    // back round the ring: "-" eight times goes 0 - 8 = -8, which is 4 mod 6.
    const struct {
        const char* turn;
        int clicks;
        int shown;
    } cases[] = {
        {"+", 1, 1}, {"+", 5, 5}, {"+", 6, 0}, {"+", 7, 1}, {"-", 1, 5}, {"-", 6, 0}, {"-", 8, 4},
    };
    for (const auto& c : cases) {
        HeadlessSession s;
        OpenMainMenu(s);
        Repeat(s, c.turn, c.clicks);
        // One frame is drawn after the turns so that the screen reflects the last cursor value.
        Drive(s, {"frames 1"});
        const std::string what = std::string(c.turn) + " x" + std::to_string(c.clicks);
        EXPECT_EQ(Instrument.MenuState.Cursor, c.shown) << what;
        ExpectEntryShown(c.shown, what);
    }
}

TEST(MainMenu, BackFromEachListShowsThatListAndTheRingGoesOnFromIt) {
    for (int entry = 0; entry < 4; ++entry) {
        HeadlessSession s;
        OpenSetup(s, entry);
        Drive(s, {"left", "frames 1"});
        ExpectOn(MainMenuScreen, uint8_t(entry), "back from entry " + std::to_string(entry));
        ExpectEntryShown(entry, "back");
        Drive(s, {"+"});
        // The ring continues from the list just left: from entry 3, one "+" gives 4, and from
        // entry 5 it would wrap to 0.
        EXPECT_EQ(Instrument.MenuState.Cursor, (entry + 1) % 6);
    }
}

TEST(MainMenu, TheRightKeyIsConsumedAndForgotten) {
    HeadlessSession s;
    OpenMainMenu(s);
    // "+" moves the cursor to VSI SETUP. The right key must leave no pending event behind, so the
    // later knob press opens VSI SETUP at cursor 0.
    Drive(s, {"+", "right"});
    EXPECT_EQ(Instrument.PendingEvent, EvNone);
    Drive(s, {"knob", "frames 1"});
    ExpectOn(VsiSetupScreen, 0, "the right key must not move the opened list");
}

} // namespace
