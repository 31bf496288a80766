// Frames no script of the driver can reach, compared whole against their golden frames in
// tests/golden: screen furniture composed directly, and a page showing sensor values that have no
// source in the simulator. Every other screen is a case in tests/screens.
#include <gtest/gtest.h>

#include "core/graphics/data/images.h"
#include "core/graphics/furniture.h"
#include "core/graphics/text.h"
#include "core/instrument/airdata.h"
#include "core/menus/screen_machine.h"
#include "core/system/run_loop.h"
#include "drive.h"
#include "golden.h"

namespace {

class GoldenFurniture : public ::testing::Test {
  protected:
    void SetUp() override { FreshProgramState(); }
};

TEST_F(GoldenFurniture, SetupListWhileEditing) {
    // Entries 1-5 of six shown, the fourth being edited in steps of ten.
    Instrument.MenuState.TopRow = 1;
    Instrument.MenuState.Cursor = 3;
    Instrument.MenuState.EditMode = 1;
    Instrument.MenuState.EditStep = 10;
    const char* const labels[] = {
        "ALTITUDE UNIT: ", "BARO UNIT: ", "OFFSET: ", "MAX ALT: ", "SERIAL: ", "PROTOCOL: "};
    const char* const values[] = {"FEET", "MB", "0", "12500", "ON", "ZVK"};
    DrawHeader("ALTITUDE", "SETUP");
    for (int entry = 0; entry < 6; ++entry)
        DrawMenuRow(int8_t(entry - Instrument.MenuState.TopRow), labels[entry], values[entry]);
    DrawMenuScrollBar(Instrument.MenuState.Cursor, 6);
    DrawFooter(FooterBack);
    DrawStepIndicator(3);
    ExpectFrameMatchesGolden("furniture_setup_list");
}

TEST_F(GoldenFurniture, ConfirmationWithTheQuestionPicture) {
    DrawHeader("MESSAGE", "");
    DrawRleImage(5, 40, ImgQuestion);
    DrawText(108, 45, "START", 10, AlignCentre, ClrWhite);
    DrawText(108, 67, "FLIGHT?", 10, AlignCentre, ClrWhite);
    DrawYesNoFooter();
    ExpectFrameMatchesGolden("furniture_confirmation");
}

TEST_F(GoldenFurniture, MenuWithAnIcon) {
    Instrument.MenuState.Cursor = 2;
    DrawHeader("MAIN MENU", "");
    DrawRleImage(10, 41, ImgAsiSetup);
    DrawText(104, 60, "ASI SETUP", 8, AlignCentre, ClrRed);
    DrawMenuScrollBar(Instrument.MenuState.Cursor, 6);
    DrawFooter(FooterExit);
    ExpectFrameMatchesGolden("furniture_menu_icon");
}

// INFORMATION with an altitude sensor fitted: its temperature and pressure join the page.
TEST(GoldenInfoPage, WithTheAltitudeSensorFitted) {
    HeadlessSession s;
    drive::PowerOn(s);
    drive::Drive(s, {"knob", "+", "+", "+", "+", "knob", "+", "+", "knob"});
    Instrument.AirData.AltSensorFitted = 1;
    Instrument.AirData.SensorTemperature = 21.5f;
    Instrument.AirData.SensorPressure = 1013.25f;
    HeadlessFrame(s);
    ExpectFrameMatchesGolden("menus2_info_sensor");
}

} // namespace
