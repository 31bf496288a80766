// Every screen case in tests/screens: the driver script <name>.txt, run from the state of a freshly
// started simulator, must leave the display showing the golden frame <name>.golden.txt. The
// gallery in the README shows the same cases, rendered from the same scripts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/frontend.h"
#include "core/graphics/text.h"
#include "core/instrument/airdata.h"
#include "core/instrument/flight_timer.h"
#include "core/instrument/home.h"
#include "core/instrument/settings.h"
#include "core/menus/screen_machine.h"
#include "core/menus/screens.h"
#include "core/system/run_loop.h"
#include "core/system/serial.h"
#include "frontends/headless/driver.h"
#include "golden.h"

namespace {

namespace fs = std::filesystem;

const std::string GoldenSuffix = ".golden.txt";

fs::path CaseDir() {
    return fs::path(KDR7_SOURCE_DIR) / "tests" / "screens";
}

bool IsGolden(const std::string& file) {
    return file.size() > GoldenSuffix.size() &&
           file.compare(file.size() - GoldenSuffix.size(), GoldenSuffix.size(), GoldenSuffix) == 0;
}

// The names of the scripts in tests/screens, in name order.
std::vector<std::string> CaseNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(CaseDir())) {
        const std::string file = entry.path().filename().string();
        if (entry.path().extension() == ".txt" && !IsGolden(file))
            names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Each text the core lists is on the frame: drawn alone in its font and colour on a frame of
// another colour, every pixel it inks has that colour on the frame, and its box is not all that
// colour. A text drawn and then covered, even in part, cannot pass.
void ExpectListedTextsShow(const std::string& name) {
    const std::vector<uint8_t> frame(Instrument.FrameBuffer,
                                     Instrument.FrameBuffer + sizeof Instrument.FrameBuffer);
    std::vector<DisplayText> texts;
    for (int i = 0, count = DisplayTextCount(); i < count; ++i) texts.push_back(DisplayTextAt(i));
    EXPECT_FALSE(texts.empty()) << name << ": every screen shows some text";
    for (const DisplayText& text : texts) {
        const uint8_t background = uint8_t(text.Colour + 1);
        memset(Instrument.FrameBuffer, background, sizeof Instrument.FrameBuffer);
        DrawText(uint16_t(text.X), uint16_t(text.Y), text.Text, text.Font, AlignLeft, text.Colour);
        int ink = 0, missing = 0;
        for (size_t i = 0; i < frame.size(); ++i) {
            if (Instrument.FrameBuffer[i] != text.Colour) continue;
            ++ink;
            if (frame[i] != text.Colour) ++missing;
        }
        bool standsOut = false;
        for (int y = text.Y; y < text.Y + text.Height; ++y)
            for (int x = text.X; x < text.X + text.Width; ++x)
                if (x >= 0 && x < ScreenWidth && y >= 0 && y < ScreenHeight &&
                    frame[size_t(x + y * ScreenWidth)] != text.Colour)
                    standsOut = true;
        EXPECT_GT(ink, 0) << name << ": '" << text.Text << "' inks nothing";
        EXPECT_EQ(missing, 0) << name << ": '" << text.Text << "' at " << text.X << " " << text.Y
                              << " is listed but " << missing << " of its " << ink
                              << " pixels are not on the frame";
        EXPECT_TRUE(standsOut) << name << ": '" << text.Text << "' is lost in its box";
    }
    memcpy(Instrument.FrameBuffer, frame.data(), frame.size());
}

class ScreenCase : public ::testing::TestWithParam<std::string> {};

TEST_P(ScreenCase, ScriptEndsOnItsGoldenFrame) {
    const std::string name = GetParam();
    std::ifstream script(CaseDir() / (name + ".txt"));
    ASSERT_TRUE(script) << "cannot read the script of " << name;
    // As the gallery runs each script in a process of its own.
    FreshInstrument();
    HeadlessSession session;
    session.BaseDir = std::string(KDR7_BINARY_DIR);
    session.FailurePictures = std::string(KDR7_BINARY_DIR) + "/screen-case-" + name;
    std::string error;
    ASSERT_TRUE(HeadlessScript(session, script, error)) << name << ".txt: " << error;
    for (const std::string& failure : session.Failures)
        ADD_FAILURE() << name << ".txt: " << failure;
    ASSERT_TRUE(FrameMatchesGoldenFile((CaseDir() / (name + GoldenSuffix)).string(), name));
    ExpectListedTextsShow(name);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenCase, ::testing::ValuesIn(CaseNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

TEST(ScreenCases, EveryGoldenFrameHasItsScript) {
    const std::vector<std::string> names = CaseNames();
    EXPECT_FALSE(names.empty());
    for (const auto& entry : fs::directory_iterator(CaseDir())) {
        const std::string file = entry.path().filename().string();
        if (!IsGolden(file)) continue;
        const std::string name = file.substr(0, file.size() - GoldenSuffix.size());
        EXPECT_TRUE(std::find(names.begin(), names.end(), name) != names.end())
            << file << " has no script " << name << ".txt";
    }
}

} // namespace
