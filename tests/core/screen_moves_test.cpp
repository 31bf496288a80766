// The screen machine's moves, one row each: from a screen with an entry selected, a bezel key
// lands on the next screen with its entry selected, the menu state reset or left alone, the
// message screens' way back set, and the store hooks called where a list holds calibration.
#include "drive.h"
#include "store_trace.h"

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace drive;

// What a move does to the menu state besides the cursor.
enum class State {
    Reset,     // ResetMenuState: editing ended, first line at the top, step 1, no code pending
    Cleared,   // the same four fields set by hand, the code left alone: a list opened, or home
    Untouched, // as the screen before left it
};

// The four code digits of a number, thousands first.
void SetDigits(uint16_t code) {
    char text[8];
    snprintf(text, sizeof text, "%04u", unsigned(code));
    for (int i = 0; i < 4; ++i) Instrument.CodeDigits[i] = uint8_t(text[i] - '0');
}

void SerialOn() {
    Instrument.Settings.SerialOut = 1;
}
void Locked() {
    Instrument.Settings.SecurityEnabled = 1;
    Instrument.Settings.SecurityCode = 4321;
}
void RightCode() {
    Locked();
    SetDigits(4321);
}
void WrongCode() {
    Locked();
    SetDigits(1234);
}
void NewCode42() {
    Locked();
    SetDigits(42);
    Instrument.PendingCode = 42;
}
void BackToAsiSetup() {
    Instrument.ReturnScreen = ScreenIndex(AsiSetupScreen);
}
void BackToSecuritySetup() {
    Locked();
    Instrument.ReturnScreen = ScreenIndex(SecuritySetupScreen);
}

// The store hook a move calls, if any.
enum class Hook { None, SaveCalibration, SaveSettings };

struct Move {
    ScreenHandler from;
    uint8_t cursor;
    std::vector<std::string> keys;
    ScreenHandler to;
    uint8_t toCursor;
    State state;
    Hook hook = Hook::None;
    ScreenHandler returnTo = nullptr; // where the message screen goes next
    void (*prepare)() = nullptr;      // what the screen needs beyond power-on
};

constexpr State Reset = State::Reset, Cleared = State::Cleared, Kept = State::Untouched;
constexpr Hook NoHook = Hook::None, SavesCal = Hook::SaveCalibration,
               SavesSettings = Hook::SaveSettings;

TEST(ScreenMoves, EachMoveOfTheTable) {
    // One row a move, as the table reads.
    // clang-format off
    const Move moves[] = {
        {HomeScreen, 4, {"knob"}, MainMenuScreen, 0, Kept},
        {HomeScreen, 4, {"knob"}, MenuCodeScreen, 0, Kept, NoHook, nullptr, Locked},

        {MainMenuScreen, 2, {"left"}, HomeScreen, 0, Cleared, SavesSettings},
        {MainMenuScreen, 1, {"right"}, MainMenuScreen, 1, Kept},

        {AltSetupScreen, 7, {"knob"}, EncoderWarningScreen, 7, Kept, NoHook, nullptr, SerialOn},
        {AltSetupScreen, 2, {"left"}, MainMenuScreen, 0, Reset, SavesCal},
        {EncoderWarningScreen, 7, {"knob"}, TestAltitudeScreen, 7, Kept},
        {EncoderWarningScreen, 7, {"left"}, AltSetupScreen, 7, Kept},
        {TestAltitudeScreen, 7, {"left"}, AltSetupScreen, 7, Kept},

        {VsiSetupScreen, 3, {"left"}, MainMenuScreen, 1, Reset, SavesCal},

        {AsiSetupScreen, 0, {"knob"}, ZeroAsiScreen, 0, Reset},
        {AsiSetupScreen, 10, {"left"}, MainMenuScreen, 2, Reset, SavesCal},
        {ZeroAsiScreen, 0, {"left"}, AsiSetupScreen, 0, Reset},
        {ZeroAsiScreen, 0, {"right"}, DoneScreen, 0, Reset, SavesCal, AsiSetupScreen},
        {ZeroAsiScreen, 0, {"knob"}, ZeroAsiScreen, 0, Kept},

        {TimerSetupScreen, 0, {"left"}, MainMenuScreen, 3, Reset},

        {MiscSetupScreen, 0, {"knob"}, BacklightScreen, 0, Kept},
        {MiscSetupScreen, 1, {"knob"}, SecuritySetupScreen, 0, Reset},
        {MiscSetupScreen, 2, {"knob"}, InfoScreen, 0, Reset},
        {MiscSetupScreen, 3, {"knob"}, DefaultSettingsScreen, 0, Reset},
        {MiscSetupScreen, 2, {"left"}, MainMenuScreen, 4, Reset},
        {MiscSetupScreen, 2, {"right"}, MiscSetupScreen, 2, Kept},
        // Leaving while editing ends the editing too.
        {BacklightScreen, 0, {"knob", "left"}, MiscSetupScreen, 0, Reset},
        {SecuritySetupScreen, 0, {"knob", "left"}, MiscSetupScreen, 1, Reset},
        {InfoScreen, 0, {"left"}, MiscSetupScreen, 2, Reset},
        {DefaultSettingsScreen, 0, {"left"}, MiscSetupScreen, 3, Reset},
        // Loading the defaults stores them.
        {DefaultSettingsScreen, 0, {"right"}, DoneScreen, 3, Reset, SavesSettings, MiscSetupScreen},
        {DefaultSettingsScreen, 0, {"knob"}, DefaultSettingsScreen, 0, Kept},
        {AdcValuesScreen, 0, {"left"}, MainMenuScreen, 5, Reset},

        {SecuritySetupScreen, 1, {"knob"}, SetupCodeScreen, 0, Kept, NoHook, SecuritySetupScreen, Locked},
        {MenuCodeScreen, 3, {"knob"}, MainMenuScreen, 0, Kept, NoHook, nullptr, RightCode},
        {MenuCodeScreen, 3, {"knob"}, CodeResultScreen, 3, Kept, NoHook, HomeScreen, WrongCode},
        {MenuCodeScreen, 1, {"left"}, HomeScreen, 1, Kept, NoHook, nullptr, Locked},
        {SetupCodeScreen, 3, {"knob"}, NewCodeScreen, 0, Kept, NoHook, nullptr, RightCode},
        {SetupCodeScreen, 3, {"knob"}, CodeResultScreen, 1, Kept, NoHook, SecuritySetupScreen, WrongCode},
        {SetupCodeScreen, 2, {"left"}, SecuritySetupScreen, 1, Reset, NoHook, nullptr, Locked},
        {NewCodeScreen, 3, {"knob"}, ConfirmCodeScreen, 0, Kept, NoHook, nullptr, NewCode42},
        {NewCodeScreen, 2, {"left"}, SecuritySetupScreen, 1, Reset, NoHook, nullptr, Locked},
        {ConfirmCodeScreen, 3, {"knob"}, CodeResultScreen, 1, Kept, NoHook, SecuritySetupScreen, NewCode42},
        {ConfirmCodeScreen, 2, {"left"}, SecuritySetupScreen, 1, Reset, NoHook, nullptr, Locked},
    };
    std::vector<Move> all(std::begin(moves), std::end(moves));
    // The main menu opens its entries' lists, each on its first entry.
    const ScreenHandler lists[6] = {AltSetupScreen,   VsiSetupScreen,  AsiSetupScreen,
                                    TimerSetupScreen, MiscSetupScreen, AdcValuesScreen};
    for (uint8_t entry = 0; entry < 6; ++entry)
        all.push_back({MainMenuScreen, entry, {"knob"}, lists[entry], 0, Cleared});
    // The message screens go back on any event.
    for (const char* key : {"left", "right", "knob", "+", "-"}) {
        all.push_back({DoneScreen, 0, {key}, AsiSetupScreen, 0, Kept, NoHook, nullptr, BackToAsiSetup});
        all.push_back({CodeResultScreen, 1, {key}, SecuritySetupScreen, 1, Kept, NoHook, nullptr, BackToSecuritySetup});
        all.push_back({FlightConfirmScreen, 0, {key}, HomeScreen, 0, Kept});
    }
    // clang-format on
    for (const Move& m : all) {
        HeadlessSession s;
        StartOn(s, m.from, m.cursor);
        // Marks that show whether the move touched the menu state and the way back.
        Instrument.MenuState.TopRow = 3;
        Instrument.MenuState.EditStep = 10;
        Instrument.PendingCode = 7;
        Instrument.ReturnScreen = ScreenIndex(FlightConfirmScreen);
        if (m.prepare) m.prepare();
        const uint32_t calibrationSaves = SaveCalibrationCalls, settingsSaves = SaveSettingsCalls;

        for (const std::string& key : m.keys) Drive(s, {key});

        std::string what = ScreenName(m.from) + " at " + std::to_string(m.cursor) + ":";
        for (const std::string& key : m.keys) what += " " + key;
        ExpectOn(m.to, m.toCursor, what);
        EXPECT_EQ(Instrument.PendingEvent, EvNone) << what;
        EXPECT_EQ(SaveCalibrationCalls - calibrationSaves, m.hook == SavesCal ? 1u : 0u) << what;
        EXPECT_EQ(SaveSettingsCalls - settingsSaves, m.hook == SavesSettings ? 1u : 0u) << what;
        if (m.returnTo) {
            EXPECT_EQ(ScreenName(ScreenList[Instrument.ReturnScreen].Screen),
                      ScreenName(m.returnTo))
                << what;
        }
        if (m.state == Kept) {
            EXPECT_EQ(Instrument.MenuState.EditStep, 10) << what;
            continue;
        }
        EXPECT_EQ(Instrument.MenuState.EditMode, 0) << what;
        EXPECT_EQ(Instrument.MenuState.TopRow, 0) << what;
        EXPECT_EQ(Instrument.MenuState.EditStep, 1) << what;
        if (m.state == Reset) { EXPECT_EQ(Instrument.PendingCode, 0) << what; }
    }
}

} // namespace
