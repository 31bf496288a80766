// ALTITUDE SETUP, and the altitude-encoder test reached from it while serial output is on.
#include <cstdio>

#include "core/graphics/furniture.h"
#include "core/graphics/text.h"
#include "core/instrument/airdata.h"
#include "core/instrument/settings.h"
#include "core/menus/list_helpers.h"
#include "core/menus/screen_machine.h"
#include "core/menus/screens.h"

// The altitudes the encoder test steps through, in order. The test starts at the first, and the
// knob wraps between the last and the first.
const int32_t TestAltitudeSequence[10] = {-1000, -900, -700, -400,  -200,
                                          800,   2800, 6800, 14800, 30800};

namespace {

// CAL is row 4 and TEST ALT ENCODER row 7. The calibration offset may range over plus or minus
// 125.
constexpr uint8_t AltCalEntry = 4;
constexpr uint8_t AltTestEntry = 7;
constexpr int AltCalLimit = 125;

// PROT and TEST ALT ENCODER exist only while serial output is on.
uint8_t AltLastEntry() {
    // Highest cursor row: 7 with the serial rows shown, 5 without them, matching the 8 or 6 rows
    // the scroll bar counts.
    return Instrument.Settings.SerialOut != 0 ? 7 : 5;
}

// Each entry gives a row, the setting it steps and that setting's highest value. The resolution's
// 4 matches five resolution texts, and the protocol's limit matches ProtocolText. CAL is not
// listed, so it falls through to the code below.
const OptionEntry AltOptions[] = {
    {0, &SettingsRecord::AltitudeUnit, 1},
    {1, &SettingsRecord::PressureUnit, 1},
    {2, &SettingsRecord::AltitudeResolution, 4},
    {3, &SettingsRecord::AltitudePosition, 1},
    {5, &SettingsRecord::SerialOut, 1},
    {6, &SettingsRecord::SerialProtocol, SerialFormats - 1},
};

void EditAltEntry(InputEvent event) {
    if (StepOptionEntry(AltOptions, Instrument.MenuState.Cursor, event)) return;
    if (Instrument.MenuState.Cursor == AltCalEntry) {
        // A click that would pass the limit is refused, so the value keeps its place.
        const int cal = Instrument.Calibration.AltitudeCal;
        // Example: at 120 with a step of 10, one click up would reach 130, past the limit; it is
        // refused and the value stays at 120 rather than being clamped to 125.
        const int next = event == EvKnobUp ? cal + Instrument.MenuState.EditStep
                                           : cal - Instrument.MenuState.EditStep;
        if (next >= -AltCalLimit && next <= AltCalLimit)
            Instrument.Calibration.AltitudeCal = int16_t(next);
    }
}

} // namespace

void AltSetupScreen() {
    ScrollListToCursor();
    DrawHeader("ALTITUDE", "SETUP");
    const bool serialOn = Instrument.Settings.SerialOut != 0;
    DrawMenuScrollBar(Instrument.MenuState.Cursor, serialOn ? 8 : 6);

    // The resolution keeps its index when the unit changes: "25ft" becomes "25m".
    const bool metres = OptionIndex(AltitudeUnitText, Instrument.Settings.AltitudeUnit) == 1;
    char cal[32];
    // Shows the signed offset next to the pressure altitude, for example "+20 1500ft".
    snprintf(cal, sizeof cal, "%+d %dft", int(Instrument.Calibration.AltitudeCal),
             int(Instrument.AirData.PressureAltitude));

    DrawMenuRow(ListLine(0),
                "ALTITUDE UNIT: ", OptionText(AltitudeUnitText, Instrument.Settings.AltitudeUnit));
    DrawMenuRow(ListLine(1),
                "PRESSURE UNIT:", OptionText(PressureUnitText, Instrument.Settings.PressureUnit));
    DrawMenuRow(ListLine(2), "RESOLUTION: ",
                OptionText(metres ? ResolutionMetresText : ResolutionFeetText,
                           Instrument.Settings.AltitudeResolution));
    DrawMenuRow(ListLine(3),
                "POSITION: ", Instrument.Settings.AltitudePosition == 1 ? "TOP" : "BOTTOM");
    DrawMenuRow(ListLine(AltCalEntry), "CAL: ", cal);
    DrawStepIndicator(AltCalEntry);
    // Any value but 0 sends, so it shows as ON.
    DrawMenuRow(ListLine(5), "SERIAL OUT: ", OptionText(OnOffText, serialOn));
    if (serialOn) {
        DrawMenuRow(ListLine(6),
                    "PROT: ", OptionText(ProtocolText, Instrument.Settings.SerialProtocol));
        DrawMenuItem(ListLine(AltTestEntry), "TEST ALT ENCODER",
                     Instrument.MenuState.Cursor == AltTestEntry ? ClrRed : ClrWhite);
    }
    DrawFooter(FooterBack);

    const InputEvent event = Instrument.PendingEvent;
    if (event == EvKnobPress) {
        if (Instrument.MenuState.Cursor == AltTestEntry)
            SetCurrentScreen(EncoderWarningScreen);
        else
            ToggleEditMode();
    } else if (IsKnobTurn(event) && Instrument.MenuState.EditMode == 0) {
        // Moving to another row puts the step back to 1, so a step chosen for CAL does not carry
        // over.
        Instrument.MenuState.Cursor =
            MoveListCursor(Instrument.MenuState.Cursor, event, AltLastEntry());
        Instrument.MenuState.EditStep = 1;
    } else if (IsKnobTurn(event)) {
        EditAltEntry(event);
    } else if (event == EvRightKey) {
        Instrument.MenuState.EditStep = NextEditStep(Instrument.MenuState.EditStep, 10);
    } else if (event == EvLeftKey) {
        LeaveCalibratingList(0);
    }
    Instrument.PendingEvent = EvNone;
}

void EncoderWarningScreen() {
    DrawText(80, 0, "WARNING", 10, AlignCentre, ClrRed);
    DrawText(80, 28, "THE ALTITUDE TEST", 8, AlignCentre, ClrWhite);
    DrawText(80, 46, "FUNCTION IS ONLY ", 8, AlignCentre, ClrWhite);
    DrawText(80, 64, "TO BE USED WHEN", 8, AlignCentre, ClrWhite);
    DrawText(80, 82, "NOT IN FLIGHT", 8, AlignCentre, ClrWhite);
    DrawFooter(FooterBack);

    if (Instrument.PendingEvent == EvLeftKey) {
        SetCurrentScreen(AltSetupScreen);
    } else if (Instrument.PendingEvent == EvKnobPress) {
        // Starting at a member of the sequence lets the knob code on the test screen always find
        // its place.
        Instrument.TestAltitude = TestAltitudeSequence[0];
        SetCurrentScreen(TestAltitudeScreen);
    }
    Instrument.PendingEvent = EvNone;
}

void TestAltitudeScreen() {
    DrawText(80, 0, "USE THE ROTARY", 8, AlignCentre, ClrWhite);
    DrawText(80, 20, "CONTROL TO ADJUST", 8, AlignCentre, ClrWhite);
    DrawText(80, 40, "THE TEST ALTITUDE", 8, AlignCentre, ClrWhite);
    char altitude[16];
    // Cast to long to match %ld.
    snprintf(altitude, sizeof altitude, "%ld", long(Instrument.TestAltitude));
    DrawText(80, 60, altitude, 20, AlignCentre, ClrRed);
    DrawText(140, 66, "ft", 16, AlignCentre, ClrRed);
    DrawFooter(FooterBack);

    if (IsKnobTurn(Instrument.PendingEvent)) {
        // Only the sequence's own values move; any other value stays where it is.
        constexpr int count = 10;
        for (int i = 0; i < count; ++i) {
            if (TestAltitudeSequence[i] != Instrument.TestAltitude) continue;
            const int next =
                Instrument.PendingEvent == EvKnobUp ? (i + 1) % count : (i + count - 1) % count;
            Instrument.TestAltitude = TestAltitudeSequence[next];
            break;
        }
    } else if (Instrument.PendingEvent == EvLeftKey) {
        SetCurrentScreen(AltSetupScreen);
    }
    // Clearing the event here means a turn moves the value only one step per event.
    Instrument.PendingEvent = EvNone;
}
