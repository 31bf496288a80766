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

class ScreenCase : public ::testing::TestWithParam<std::string> {};

TEST_P(ScreenCase, ScriptEndsOnItsGoldenFrame) {
    const std::string name = GetParam();
    std::ifstream script(CaseDir() / (name + ".txt"));
    ASSERT_TRUE(script) << "cannot read the script of " << name;
    // As the gallery runs each script in a process of its own.
    FreshInstrument();
    HeadlessSession session;
    session.BaseDir = std::string(KDR7_BINARY_DIR);
    std::string error;
    ASSERT_TRUE(HeadlessScript(session, script, error)) << name << ".txt: " << error;
    EXPECT_TRUE(FrameMatchesGoldenFile((CaseDir() / (name + GoldenSuffix)).string(), name));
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
