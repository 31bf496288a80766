// The security lock in front of the main menu and the change of code, through the bezel.
#include "drive.h"

#include <cstdio>

namespace {

using namespace drive;

// Four digits through the knob: each one turned up from 0, then pressed.
void EnterCode(HeadlessSession& s, const char* digits) {
    // Each character is pressed up as that many "+" turns and then confirmed with the knob, so
    // this relies on each digit starting at 0; "0042" comes to knob, knob, four "+", knob, two
    // "+", knob.
    for (const char* d = digits; *d != '\0'; ++d) {
        for (int i = 0; i < *d - '0'; ++i) Drive(s, {"+"});
        Drive(s, {"knob"});
    }
}

// Zero-pads to four places, so 42 becomes "0042" and can be fed to EnterCode as four digits.
std::string Digits(uint16_t code) {
    char text[8];
    snprintf(text, sizeof text, "%04u", unsigned(code));
    return text;
}

// Power-on with the lock switched on, on the flight display.
void PowerOnLocked(HeadlessSession& s, uint16_t storedCode) {
    // The lock is switched on only after power-on, so each test starts on the home screen with the
    // stored code in place.
    PowerOn(s);
    Instrument.Settings.SecurityEnabled = 1;
    Instrument.Settings.SecurityCode = storedCode;
}

// SECURITY SETUP with the lock on and CHANGE CODE selected.
void StartOnChangeCode(HeadlessSession& s, uint16_t storedCode) {
    // The lock has to be on first, because CHANGE CODE, the entry that ResetMenuState(1) selects,
    // exists only while security is on.
    PowerOnLocked(s, storedCode);
    SetCurrentScreen(SecuritySetupScreen);
    ResetMenuState(1);
}

TEST(Security, SwitchedOnInSetupItLocksTheMainMenuBehindTheFactoryCode) {
    HeadlessSession s;
    PowerOn(s);
    EXPECT_EQ(Instrument.Settings.SecurityEnabled, 0);
    // Home -> MAIN MENU -> MISC SETUP -> SECURITY SETUP.
    Drive(s, {"knob", "+", "+", "+", "+", "knob", "+", "knob", "frames 1"});
    // Opening the list resets the menu state, so the cursor is on its first entry.
    ExpectOn(SecuritySetupScreen, 0, "SECURITY SETUP");

    Drive(s, {"+", "-"}); // only one entry while security is off
    EXPECT_EQ(Instrument.MenuState.Cursor, 0);
    // The knob starts editing SECURITY and "+" turns it on, with the cursor left on entry 0.
    Drive(s, {"knob", "+"});
    EXPECT_EQ(Instrument.Settings.SecurityEnabled, 1);
    EXPECT_EQ(Instrument.MenuState.Cursor, 0);
    // The knob press ends the edit, so this "+" moves the cursor instead of the value.
    Drive(s, {"knob", "+"}); // CHANGE CODE is there at once
    EXPECT_EQ(Instrument.MenuState.Cursor, 1);
    Drive(s, {"-"});
    EXPECT_EQ(Instrument.MenuState.Cursor, 0);

    // Each left backs out one level: SECURITY SETUP, then MISC SETUP, then MAIN MENU to home.
    Drive(s, {"left", "left", "left", "frames 1"});
    ExpectOn(HomeScreen, 0, "home");
    // A mark that shows the lock screen clears the digits when it opens.
    Instrument.CodeDigits[2] = 5;
    Drive(s, {"knob"});
    ExpectOn(MenuCodeScreen, 0, "the lock");
    EXPECT_EQ(Instrument.CodeDigits[2], 0);

    EnterCode(s, Digits(FactorySecurityCode).c_str());
    ExpectOn(MainMenuScreen, 0, "factory code");
    // An accepted code leaves the digits cleared behind it.
    for (uint8_t digit : Instrument.CodeDigits) EXPECT_EQ(digit, 0);
}

// Per the table, 8359 opens whatever code is stored, even 0. Otherwise the four digits must equal
// the stored number thousands first, so stored 7 opens for "0007" but not "7000".
TEST(Security, LockOpensForTheStoredOrTheMasterCodeOnly) {
    const struct {
        uint16_t stored;
        const char* entered;
        bool opens;
    } cases[] = {
        {4321, "4321", true},  {4321, "8359", true}, {0, "8359", true},  {4321, "4322", false},
        {4321, "1234", false}, {7, "0007", true},    {7, "7000", false}, {8359, "8359", true},
    };
    for (const auto& c : cases) {
        HeadlessSession s;
        PowerOnLocked(s, c.stored);
        Drive(s, {"knob"});
        EnterCode(s, c.entered);
        const std::string what = std::string(c.entered) + " with " + std::to_string(c.stored);
        if (c.opens) {
            ExpectOn(MainMenuScreen, 0, what);
            continue;
        }
        // A refused code shows CODE ERROR (PendingCode 0), returns home, and keeps the lock's
        // cursor and the digits as they were entered.
        ExpectOn(CodeResultScreen, 3, what);
        EXPECT_EQ(Instrument.PendingCode, 0) << what;
        EXPECT_EQ(ScreenName(ScreenList[Instrument.ReturnScreen].Screen), "HomeScreen") << what;
        EXPECT_EQ(Instrument.CodeDigits[0], c.entered[0] - '0') << "digits stay as entered";
        // The key is taken by the message, which goes home, so it does not turn the home page.
        Drive(s, {"frames 5", "right"});
        EXPECT_EQ(ScreenName(CurrentScreenRoutine()), "HomeScreen") << what;
        EXPECT_EQ(Instrument.HomePage, 0) << "the key went to the message, not to the home page";
    }
}

TEST(Security, ExitOnTheLockGoesHomeWithoutAMessage) {
    HeadlessSession s;
    PowerOnLocked(s, 4321);
    // One digit is entered before left, so the exit happens mid-code.
    Drive(s, {"knob", "+", "knob", "left"});
    EXPECT_EQ(ScreenName(CurrentScreenRoutine()), "HomeScreen");
    Drive(s, {"knob"}); // and the next attempt starts afresh
    ExpectOn(MenuCodeScreen, 0, "again");
    for (uint8_t digit : Instrument.CodeDigits) EXPECT_EQ(digit, 0);
}

// "-" from 0 wraps to 9 and "+" from 9 wraps to 0. Neither right press moves the cursor, and after
// two knob presses "-" "-" works on digit 2 (0 to 9 to 8), leaving digit 1 at 2.
TEST(Security, DigitsWrapTheCursorOnlyMovesForwardAndTheRightKeyDoesNothing) {
    HeadlessSession s;
    PowerOnLocked(s, 4321);
    Drive(s, {"knob", "-"});
    EXPECT_EQ(Instrument.CodeDigits[0], 9);
    Drive(s, {"+"});
    EXPECT_EQ(Instrument.CodeDigits[0], 0);
    Drive(s, {"-", "right"});
    ExpectOn(MenuCodeScreen, 0, "right key");
    EXPECT_EQ(Instrument.CodeDigits[0], 9);
    Drive(s, {"knob", "+", "+", "right", "knob"});
    ExpectOn(MenuCodeScreen, 2, "third digit");
    EXPECT_EQ(Instrument.CodeDigits[0], 9);
    EXPECT_EQ(Instrument.CodeDigits[1], 2);
    Drive(s, {"-", "-"});
    EXPECT_EQ(Instrument.CodeDigits[1], 2);
    EXPECT_EQ(Instrument.CodeDigits[2], 8);
}

// Case one enters the stored code and confirms 0042, so 42 is stored. Case two enters the master
// code, but 1111 and 1112 differ, so 4321 stays. Both messages go back on any key.
TEST(Security, ChangeStoresTheNewCodeOnlyWhenTheConfirmationMatches) {
    const struct {
        const char* current; // the stored code or the master code
        const char* entered;
        const char* confirmed;
        uint16_t stored;   // the code afterwards
        uint16_t pending;  // what the message shows: 1 CODE CHANGED, 0 CODE ERROR
        const char* leave; // the key that leaves the message
    } cases[] = {
        {"4321", "0042", "0042", 42, 1, "-"},
        {"8359", "1111", "1112", 4321, 0, "left"},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.current) + " " + c.entered + " " + c.confirmed;
        HeadlessSession s;
        StartOnChangeCode(s, 4321);
        Drive(s, {"knob"});
        ExpectOn(SetupCodeScreen, 0, what);
        EXPECT_EQ(ScreenName(ScreenList[Instrument.ReturnScreen].Screen), "SecuritySetupScreen")
            << what;
        EnterCode(s, c.current);
        ExpectOn(NewCodeScreen, 0, what + ": current code accepted");
        for (uint8_t digit : Instrument.CodeDigits) EXPECT_EQ(digit, 0) << what;
        EnterCode(s, c.entered);
        ExpectOn(ConfirmCodeScreen, 0, what + ": new code entered");
        EXPECT_EQ(Instrument.Settings.SecurityCode, 4321)
            << what << ": not before the confirmation";
        EnterCode(s, c.confirmed);
        ExpectOn(CodeResultScreen, 1, what + ": confirmed");
        EXPECT_EQ(Instrument.PendingCode, c.pending) << what;
        EXPECT_EQ(Instrument.Settings.SecurityCode, c.stored) << what;
        Drive(s, {"frames 1"});
        // The word is checked at 110, 63 in font 10, centred and in white.
        EXPECT_TRUE(Shows(110, 63, c.pending == 1 ? "CHANGED" : "ERROR", 10, AlignCentre, ClrWhite))
            << what;

        Drive(s, {c.leave, "frames 1"});
        ExpectOn(SecuritySetupScreen, 1, what + ": back on SECURITY SETUP");
        EXPECT_EQ(Instrument.MenuState.EditMode, 0) << what;
    }
}

// "4200" is refused. The first knob press leaves the message for home and the second opens the
// lock again, where "0042" matches 42.
TEST(Security, LeadingZerosArePartOfTheCode) {
    HeadlessSession s;
    PowerOnLocked(s, 42);
    Drive(s, {"knob"});
    EnterCode(s, "4200");
    EXPECT_EQ(ScreenName(CurrentScreenRoutine()), "CodeResultScreen");
    Drive(s, {"knob", "knob"});
    EnterCode(s, "0042");
    EXPECT_EQ(ScreenName(CurrentScreenRoutine()), "MainMenuScreen");
}

// The change ends as soon as the current code is wrong; no new code is asked for.
TEST(Security, WrongCurrentCodeEndsTheChangeAtCodeError) {
    HeadlessSession s;
    StartOnChangeCode(s, 4321);
    Drive(s, {"knob"});
    EnterCode(s, "1234");
    ExpectOn(CodeResultScreen, 1, "refused");
    EXPECT_EQ(Instrument.PendingCode, 0);
    EXPECT_EQ(ScreenName(ScreenList[Instrument.ReturnScreen].Screen), "SecuritySetupScreen");
    // The message goes back to SECURITY SETUP on any key, even "+".
    Drive(s, {"+", "frames 1"});
    ExpectOn(SecuritySetupScreen, 1, "back on SECURITY SETUP");
    EXPECT_EQ(Instrument.Settings.SecurityCode, 4321);
}

TEST(Security, BackFromEachStepReturnsToChangeCodeWithNothingStored) {
    // With nothing entered BACK comes on the current-code step, after "4321" on the new-code step,
    // and after both codes on the confirmation.
    const char* const before[] = {"", "4321", "43219876"}; // digits entered before BACK
    for (const char* entered : before) {
        HeadlessSession s;
        StartOnChangeCode(s, 4321);
        Drive(s, {"knob"});
        // Each four characters make one code.
        for (const char* d = entered; *d != '\0'; d += 4) EnterCode(s, std::string(d, 4).c_str());
        Drive(s, {"+", "knob", "left"}); // BACK halfway through the digits
        const std::string what = std::string("after '") + entered + "'";
        ExpectOn(SecuritySetupScreen, 1, what);
        EXPECT_EQ(Instrument.PendingCode, 0) << what;
        EXPECT_EQ(Instrument.MenuState.EditMode, 0) << what;
        EXPECT_EQ(Instrument.Settings.SecurityCode, 4321) << what;
    }
}

// With the lock off there is only the SECURITY entry, so the strip at the right edge stays dark.
TEST(SecuritySetup, ShowsChangeCodeOnlyWhileTheLockIsOn) {
    HeadlessSession s;
    StartOn(s, SecuritySetupScreen, 0);
    Drive(s, {"frames 1"});
    ExpectTitles("SECURITY", "SETUP", "off");
    ExpectListShows({Row("SECURITY: ", "OFF")}, "off");
    EXPECT_FALSE(Lit({153, 26, 159, 101})) << "one entry, no scroll bar";

    Drive(s, {"knob", "+", "frames 1"});
    ExpectListShows({Row("SECURITY: ", "ON"), Item("CHANGE CODE")}, "switched on while editing");
    // The knob ends the edit and "+" selects CHANGE CODE, which is then drawn in red.
    Drive(s, {"knob", "+", "frames 1"});
    ExpectListShows({Row("SECURITY: ", "ON"), Item("CHANGE CODE", ClrRed)}, "CHANGE CODE");
}

} // namespace
