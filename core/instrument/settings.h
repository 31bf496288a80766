// The instrument's configuration: settings, calibration and the remembered maximum airspeed.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/base/state.h"

// The sentence formats of the serial altitude-encoder output, in the order ALT SETUP lists them.
enum SerialFormat : uint8_t {
    SerialGarminAt,
    SerialMagellan,
    SerialNorthstar,
    SerialTrimble,
    SerialZvk,
    SerialMicroair,
    SerialFormats // how many there are
};

// The option fields that choose a mode, by their values (the order their setup rows list them).
enum PressureUnitChoice : uint8_t { PressureMillibar, PressureInchesHg };
enum AsiUnitChoice : uint8_t { AsiMph, AsiKmh, AsiKnots };
enum AsiFilterChoice : uint8_t { FilterNone, FilterFast, FilterSlow };
enum TimerModeChoice : uint8_t { TimerManual, TimerDetect };

// SettingsRecord, CalibrationRecord: core/base/state.h; Instrument.Settings, .Calibration and
// .MaxAirspeed belong here.

void LoadDefaultSettings();
void ResetCalibration();
void ResetMaxAirspeed();

// Store hooks: called at fixed points, store nothing (every power-on loads the defaults). They
// live alone in store_hooks.cpp, so that a test program can put hooks of its own in their place.
void SaveSettings();
void SaveCalibration();
void SaveMaxValues();

// The security code that LoadDefaultSettings stores, so it is back at every power-on.
constexpr uint16_t FactorySecurityCode = 1234;

// Option texts, indexed by the field's value; fixed-size NUL-padded slots. Read them through
// OptionText, never by indexing.
extern const char OnOffText[2][4];
extern const char AltitudeUnitText[2][3];
extern const char PressureUnitText[2][7];
extern const char ResolutionFeetText[5][6];
extern const char ResolutionMetresText[5][6];
extern const char ProtocolText[SerialFormats][17];
extern const char TimerModeText[2][9];
extern const char VsiUnitText[2][7];
extern const char VsiScaleFeetText[3][11];
extern const char VsiScaleMsText[3][6];
extern const char AsiUnitText[3][5];
extern const char FilterText[3][5];
extern const char BacklightModeText[2][7];

// Where a field's value stands in its option table. A value the table has no text for counts as
// the first one, which is how the flight display and the air data treat such a value, so that a
// setup row and the display never disagree (an AltitudeUnit of 3 shows "ft" in ALTITUDE SETUP as
// on the flight display; a VsiDisplay of 3 shows "OFF", and the display draws no tape).
template <size_t Count, size_t Size>
uint8_t OptionIndex(const char (&)[Count][Size], uint8_t value) {
    return value < Count ? value : 0;
}

// The text that shows a field's value.
template <size_t Count, size_t Size>
const char* OptionText(const char (&texts)[Count][Size], uint8_t value) {
    return texts[OptionIndex(texts, value)];
}
