// ASI SETUP, its row editor and the ZERO ASI SENSOR? confirmation. The editor keeps the five
// V-speeds in their order: each moves only between its neighbours, and a click that would
// leave that interval puts it on the other end.
#include <cstdio>

#include "core/graphics/furniture.h"
#include "core/instrument/airdata.h"
#include "core/instrument/settings.h"
#include "core/menus/list_helpers.h"
#include "core/menus/screen_machine.h"
#include "core/menus/screens.h"

namespace {

// Row identifiers: what AsiEditRow edits, independent of the entry's position in the list.
constexpr uint8_t RowZeroSensor = 1;
constexpr uint8_t RowAsiUnit = 3;
constexpr uint8_t RowAsiFilter = 4;
constexpr uint8_t RowVne = 7;
constexpr uint8_t RowVno = 8;
constexpr uint8_t RowVfe = 9;
constexpr uint8_t RowVs1 = 10;
constexpr uint8_t RowVs0 = 11;
constexpr uint8_t RowVsAlarm = 12;
constexpr uint8_t RowVneAlarm = 13;
constexpr uint8_t RowAsiCal = 14;
constexpr uint8_t RowPosition = 15;

constexpr uint8_t AsiLastEntry = 11;
constexpr int VSpeedFloor = 10;
constexpr int VSpeedCeiling = 500;

// The V-speeds from the lowest up; their rows run the other way, from RowVne to RowVs0.
uint16_t SettingsRecord::*const VSpeeds[] = {&SettingsRecord::Vs0, &SettingsRecord::Vs1,
                                             &SettingsRecord::Vfe, &SettingsRecord::Vno,
                                             &SettingsRecord::Vne};
constexpr int VSpeedLast = 4;

// One V-speed click inside the interval its neighbours leave it: a result outside it wraps to
// its other end.
void StepVSpeed(uint8_t id, InputEvent event) {
    const int i = RowVs0 - id;
    const int low = i == 0 ? VSpeedFloor : Instrument.Settings.*VSpeeds[i - 1];
    const int high = i == VSpeedLast ? VSpeedCeiling : Instrument.Settings.*VSpeeds[i + 1];
    uint16_t& value = Instrument.Settings.*VSpeeds[i];
    value = uint16_t(StepWrapping(value, event, Instrument.MenuState.EditStep, low, high));
}

const OptionEntry AsiOptions[] = {
    {RowAsiUnit, &SettingsRecord::AsiUnit, 2},
    {RowAsiFilter, &SettingsRecord::AsiFilter, 2},
    {RowVsAlarm, &SettingsRecord::VsAlarm, 1},
    {RowVneAlarm, &SettingsRecord::VneAlarm, 1},
    {RowPosition, &SettingsRecord::AltitudePosition, 1},
};

const char* AsiUnitName() {
    return OptionText(AsiUnitText, Instrument.Settings.AsiUnit);
}

void DrawVSpeedRow(uint8_t entry, const char* label, uint16_t value) {
    char text[24];
    snprintf(text, sizeof text, "%u%s", unsigned(value), AsiUnitName());
    DrawMenuRow(ListLine(entry), label, text);
    DrawStepIndicator(entry);
}

} // namespace

void AsiEditRow(uint8_t id, uint8_t entry) {
    const InputEvent event = Instrument.PendingEvent;
    if (event == EvNone || Instrument.MenuState.Cursor != entry) return;

    if (event == EvKnobPress) {
        if (id == RowZeroSensor) {
            OpenScreenAt(ZeroAsiScreen, 0);
            Instrument.PendingEvent = EvNone;
        } else {
            ToggleEditMode();
        }
        return;
    }
    if (!IsKnobTurn(event) || Instrument.MenuState.EditMode != 1) return;

    if (StepOptionEntry(AsiOptions, id, event)) return;
    if (id >= RowVne && id <= RowVs0) {
        StepVSpeed(id, event);
    } else if (id == RowAsiCal) {
        // CAL moves by 1 whatever the step and stops at its limits.
        Instrument.Calibration.AsiCal =
            uint8_t(StepStopping(Instrument.Calibration.AsiCal, event, 1, 50, 150));
    }
}

void AsiSetupScreen() {
    DrawHeader("ASI SETUP", "");
    ScrollListToCursor();

    // Each entry is drawn before its editor acts, so a change shows from the next frame on.
    DrawMenuItem(ListLine(0), "ZERO ASI SENSOR",
                 Instrument.MenuState.Cursor == 0 ? ClrRed : ClrWhite);
    AsiEditRow(RowZeroSensor, 0);
    DrawMenuRow(ListLine(1), "ASI UNIT: ", AsiUnitName());
    AsiEditRow(RowAsiUnit, 1);
    DrawMenuRow(ListLine(2), "ASI FILTER: ", OptionText(FilterText, Instrument.Settings.AsiFilter));
    AsiEditRow(RowAsiFilter, 2);
    DrawVSpeedRow(3, "Vne SPEED: ", Instrument.Settings.Vne);
    AsiEditRow(RowVne, 3);
    DrawVSpeedRow(4, "Vno SPEED: ", Instrument.Settings.Vno);
    AsiEditRow(RowVno, 4);
    DrawVSpeedRow(5, "Vfe SPEED: ", Instrument.Settings.Vfe);
    AsiEditRow(RowVfe, 5);
    DrawVSpeedRow(6, "Vs1 SPEED: ", Instrument.Settings.Vs1);
    AsiEditRow(RowVs1, 6);
    DrawVSpeedRow(7, "Vs0 SPEED: ", Instrument.Settings.Vs0);
    AsiEditRow(RowVs0, 7);
    DrawMenuRow(ListLine(8), "Vs ALARM: ", OptionText(OnOffText, Instrument.Settings.VsAlarm));
    AsiEditRow(RowVsAlarm, 8);
    DrawMenuRow(ListLine(9), "Vne ALARM: ", OptionText(OnOffText, Instrument.Settings.VneAlarm));
    AsiEditRow(RowVneAlarm, 9);
    char cal[24];
    snprintf(cal, sizeof cal, "%d%% %umph", int(Instrument.Calibration.AsiCal),
             unsigned(Instrument.AirData.AirspeedMph));
    DrawMenuRow(ListLine(10), "CAL: ", cal);
    AsiEditRow(RowAsiCal, 10);
    // The same field as ALTITUDE SETUP's POSITION, read the other way round on purpose: here it
    // says where the airspeed sits, and the airspeed always takes the half the altitude leaves
    // (the altitude is on top only for 1, so any other value puts the airspeed on top).
    DrawMenuRow(ListLine(11),
                "POSITION: ", Instrument.Settings.AltitudePosition == 1 ? "BOTTOM" : "TOP");
    AsiEditRow(RowPosition, 11);

    DrawMenuScrollBar(Instrument.MenuState.Cursor, 12);
    DrawFooter(FooterBack);

    const InputEvent event = Instrument.PendingEvent;
    if (IsKnobTurn(event) && Instrument.MenuState.EditMode == 0) {
        Instrument.MenuState.Cursor =
            MoveListCursor(Instrument.MenuState.Cursor, event, AsiLastEntry);
        Instrument.MenuState.EditStep = 1;
    } else if (event == EvRightKey) {
        Instrument.MenuState.EditStep = NextEditStep(Instrument.MenuState.EditStep, 100);
    } else if (event == EvLeftKey) {
        LeaveCalibratingList(2);
    }
    Instrument.PendingEvent = EvNone;
}

void ZeroAsiScreen() {
    DrawMenuQuestion("ZERO", "ASI", "SENSOR?");

    if (Instrument.PendingEvent == EvLeftKey) {
        OpenScreenAt(AsiSetupScreen, 0);
    } else if (Instrument.PendingEvent == EvRightKey) {
        // The sensor reading of this moment becomes zero airspeed.
        Instrument.Calibration.AsiZero = Instrument.AirData.AsiAdc;
        SaveCalibration();
        ShowDone(AsiSetupScreen, 0);
    }
    Instrument.PendingEvent = EvNone;
}
