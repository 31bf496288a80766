// The instrument's state field by field, with what each field can hold: the snapshot of a front
// end writes these and nothing else, and loading checks them before anything changes.
#include "core/system/state_fields.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <type_traits>
#include <utility>

#include "core/base/state.h"
#include "core/graphics/text.h"
#include "core/instrument/settings.h"
#include "core/menus/screen_machine.h"
#include "core/menus/screens.h"
#include "core/system/palette.h"
#include "core/system/run_loop.h"

namespace {

// Classifies a member by its element type with array extents stripped: floating point is Float,
// plain char is Text, and anything else goes by std::is_signed, which is false for an enum, so an
// enum counts as Unsigned.
template <typename Member> constexpr StateFieldKind KindOf() {
    using Element = std::remove_all_extents_t<Member>;
    if (std::is_floating_point_v<Element>) return StateFieldKind::Float;
    if (std::is_same_v<Element, char>) return StateFieldKind::Text;
    return std::is_signed_v<Element> ? StateFieldKind::Signed : StateFieldKind::Unsigned;
}

// One entry of the table below, named as the code names the field.
#define KDR7_FIELD(path, lo, hi, step)                                                             \
    StateField {                                                                                   \
#path, KindOf < decltype(std::declval <InstrumentState>().path)>(),                        \
            uint8_t(sizeof(                                                                        \
                std::remove_all_extents_t <decltype(std::declval <InstrumentState>().path)>)),     \
            uint16_t(                                                                              \
                sizeof(decltype(std::declval <InstrumentState>().path)) /                          \
                sizeof(                                                                            \
                    std::remove_all_extents_t <decltype(std::declval <InstrumentState>().path)>)), \
            uint32_t(offsetof(InstrumentState, path)), lo, hi, step                                \
    }

// Airspeed at its limit (250 mph) in the largest unit, km/h.
constexpr int64_t AirspeedMost = 250 * 1609 / 1000;
// The filter's accumulator holds the zeroed reading (at most 4096) times 4 at most.
constexpr int64_t FilterAccumulatorMost = 4 * 4096;
// A drawn text's box is never wider than this: every string the screens draw is shorter than 50
// characters, and no glyph cell is 80 pixels wide.
constexpr int64_t DrawnTextWidest = 50 * 80;
// An altitude of the serial sentences: five digits and a sign keep every sentence in its size.
constexpr int64_t SentenceAltitudeMost = 99999;

// Min and Max are inclusive and Step counts from Min; for an array field they bind every element.
// For example, Settings.BacklightLevel accepts 10, 20 and so on up to 100, and refuses 15 as
// off-step.
const StateField Fields[] = {
    KDR7_FIELD(FrameBuffer, 0, PaletteSize - 1, 1),
    KDR7_FIELD(TextStartX, INT16_MIN, INT16_MAX, 1),
    KDR7_FIELD(TextEndX, INT16_MIN, INT16_MAX, 1),
    KDR7_FIELD(RleReader.Width, 0, UINT16_MAX, 1),
    KDR7_FIELD(RleReader.Height, 0, UINT16_MAX, 1),
    KDR7_FIELD(RleReader.RlePage, 0, UINT8_MAX, 1),
    KDR7_FIELD(RleReader.ReadPos, 0, RlePageSize, 1),
    KDR7_FIELD(RleReader.Used, 0, RlePageSize, 1),
    KDR7_FIELD(RleReader.PageBytes, 0, RlePageSize, 1),
    KDR7_FIELD(RleReader.StreamPos, 0, UINT32_MAX, 1),
    KDR7_FIELD(DrawnTexts.X, INT16_MIN, INT16_MAX, 1),
    KDR7_FIELD(DrawnTexts.Y, INT16_MIN, INT16_MAX, 1),
    KDR7_FIELD(DrawnTexts.Width, 0, DrawnTextWidest, 1),
    KDR7_FIELD(DrawnTexts.Height, 0, UINT8_MAX, 1),
    KDR7_FIELD(DrawnTexts.Font, 0, 34, 1),
    KDR7_FIELD(DrawnTexts.Colour, 0, PaletteSize - 1, 1),
    KDR7_FIELD(DrawnTexts.Text, 0, UINT8_MAX, 1),
    KDR7_FIELD(DrawnTexts.Count, 0, DisplayTextCapacity, 1),
    KDR7_FIELD(DrawnTexts.Visible, 0, DisplayTextCapacity - 1, 1),
    KDR7_FIELD(DrawnTexts.VisibleCount, 0, DisplayTextCapacity, 1),

    KDR7_FIELD(Settings.BacklightMode, 0, 1, 1),
    KDR7_FIELD(Settings.BacklightLevel, 10, 100, 10),
    KDR7_FIELD(Settings.BacklightThreshold, 100, 4000, 100),
    KDR7_FIELD(Settings.BacklightDim, 10, 100, 10),
    KDR7_FIELD(Settings.BacklightBright, 10, 100, 10),
    KDR7_FIELD(Settings.SecurityEnabled, 0, 1, 1),
    KDR7_FIELD(Settings.SecurityCode, 0, 9999, 1),
    KDR7_FIELD(Settings.AltitudeUnit, 0, 1, 1),
    KDR7_FIELD(Settings.PressureUnit, 0, 1, 1),
    KDR7_FIELD(Settings.SerialOut, 0, 1, 1),
    KDR7_FIELD(Settings.SerialProtocol, 0, SerialFormats - 1, 1),
    KDR7_FIELD(Settings.AltitudeResolution, 0, 4, 1),
    KDR7_FIELD(Settings.BaroSetting, 940251, 1080249, 1),
    KDR7_FIELD(Settings.AltitudePosition, 0, 1, 1),
    KDR7_FIELD(Settings.VsiDisplay, 0, 1, 1),
    KDR7_FIELD(Settings.VsiUnit, 0, 1, 1),
    KDR7_FIELD(Settings.VsiScale, 0, 2, 1),
    KDR7_FIELD(Settings.AsiUnit, 0, 2, 1),
    KDR7_FIELD(Settings.AsiFilter, 0, 2, 1),
    KDR7_FIELD(Settings.Vne, 10, 500, 1),
    KDR7_FIELD(Settings.Vno, 10, 500, 1),
    KDR7_FIELD(Settings.Vfe, 10, 500, 1),
    KDR7_FIELD(Settings.Vs1, 10, 500, 1),
    KDR7_FIELD(Settings.Vs0, 10, 500, 1),
    KDR7_FIELD(Settings.VneAlarm, 0, 1, 1),
    KDR7_FIELD(Settings.VsAlarm, 0, 1, 1),
    KDR7_FIELD(Settings.TimerMode, 0, 1, 1),
    KDR7_FIELD(Settings.TakeoffSpeed, 0, 500, 1),
    KDR7_FIELD(Calibration.AltitudeCal, -125, 125, 1),
    KDR7_FIELD(Calibration.AsiCal, 50, 150, 1),
    KDR7_FIELD(Calibration.AsiZero, AirspeedReadingMin, AirspeedReadingMax, 1),
    KDR7_FIELD(Calibration.VsiCal, 50, 150, 1),
    KDR7_FIELD(MaxAirspeed, 0, AirspeedMost, 1),
    KDR7_FIELD(AirData.AsiRaw, AirspeedReadingMin, AirspeedReadingMax, 1),
    KDR7_FIELD(AirData.AsiAdc, AirspeedReadingMin, AirspeedReadingMax, 1),
    KDR7_FIELD(AirData.AsiFilterAcc, 0, FilterAccumulatorMost, 1),
    KDR7_FIELD(AirData.AirspeedMph, 0, 250, 1),
    KDR7_FIELD(AirData.Airspeed, 0, AirspeedMost, 1),
    KDR7_FIELD(AirData.VerticalSpeed, VerticalSpeedMin, VerticalSpeedMax, 1),
    KDR7_FIELD(AirData.VerticalSpeedMs, INT16_MIN, INT16_MAX, 1),
    KDR7_FIELD(AirData.Altitude, AltitudeMin, AltitudeMax, 1),
    KDR7_FIELD(AirData.PressureAltitude, -SentenceAltitudeMost, SentenceAltitudeMost, 1),
    KDR7_FIELD(AirData.AuxAltitude, -SentenceAltitudeMost, SentenceAltitudeMost, 1),
    KDR7_FIELD(AirData.AltSensorOk, 0, 1, 1),
    KDR7_FIELD(AirData.AltSensorFitted, 0, 1, 1),
    KDR7_FIELD(AirData.LightAdc, 0, UINT16_MAX, 1),
    KDR7_FIELD(AirData.SensorTemperature, 0, 0, 1),
    KDR7_FIELD(AirData.SensorPressure, 0, 0, 1),
    KDR7_FIELD(AlarmActive, 0, 1, 1),
    KDR7_FIELD(AlarmAcknowledged, 0, 1, 1),
    KDR7_FIELD(FlightTimer.Running, 0, 1, 1),
    KDR7_FIELD(FlightTimer.LandingCountdown, 0, 30, 1),
    KDR7_FIELD(FlightTimer.Seconds, 0, 59, 1),
    KDR7_FIELD(FlightTimer.Minutes, 0, 59, 1),
    KDR7_FIELD(FlightTimer.Hours, 0, 99, 1),
    KDR7_FIELD(HomePage, 0, 2, 1),

    KDR7_FIELD(PendingEvent, EvNone, EvKnobDown, 1),
    KDR7_FIELD(CurrentScreen, 0, ScreenCount - 1, 1),
    KDR7_FIELD(ReturnScreen, 0, ScreenCount - 1, 1),
    KDR7_FIELD(MenuState.Cursor, 0, UINT8_MAX, 1),
    KDR7_FIELD(MenuState.TopRow, 0, UINT8_MAX, 1),
    KDR7_FIELD(MenuState.EditMode, 0, 1, 1),
    KDR7_FIELD(MenuState.EditStep, 1, 1000, 1),
    KDR7_FIELD(TestAltitude, -SentenceAltitudeMost, SentenceAltitudeMost, 1),
    KDR7_FIELD(CodeDigits, 0, 9, 1),
    KDR7_FIELD(PendingCode, 0, 9999, 1),

    KDR7_FIELD(PowerOffRequest, 0, 1, 1),
    KDR7_FIELD(TickCount, 0, ClockCountTicks - 1, 1),
    KDR7_FIELD(BlinkTicks, 0, ClockBlinkTicks - 1, 1),
    KDR7_FIELD(BlinkPhase, 0, 1, 1),
    KDR7_FIELD(SerialLine, 0, UINT8_MAX, 1),
};
#undef KDR7_FIELD

constexpr size_t FieldCount = sizeof Fields / sizeof Fields[0];

// The longest sentence the instrument sends.
constexpr size_t SerialLineMost = 30;

// The byte address of one element in a state copy: the field's offset plus element times the
// element size. Element must be below field.Count.
unsigned char* ElementAt(void* copy, const StateField& field, size_t element) {
    return static_cast<unsigned char*>(copy) + field.Offset + element * field.Size;
}

} // namespace

size_t StateFieldCount() {
    return FieldCount;
}

const StateField& StateFieldAt(size_t index) {
    // An index past the table returns the first field instead of reading beyond it.
    return Fields[index < FieldCount ? index : 0];
}

// These three deal in raw whole-state copies, the form that StateValue, SetStateValue and
// InstrumentFits read.
size_t InstrumentSize() {
    return sizeof(InstrumentState);
}

void CopyInstrument(void* to) {
    memcpy(to, &Instrument, sizeof Instrument);
}

// Copies the bytes in with no checking of its own; a copy is meant to pass InstrumentFits first.
void UseInstrument(const void* from) {
    memcpy(&Instrument, from, sizeof Instrument);
}

// Reads one element through memcpy in the host's byte order, so no alignment is assumed. It
// sign-extends from 1, 2 or 4 bytes only for a Signed field, and any size other than 1 or 2 reads
// 4 bytes. A Float field comes back as its raw bit pattern.
int64_t StateValue(const void* copy, size_t field, size_t element) {
    const StateField& f = StateFieldAt(field);
    const unsigned char* at = ElementAt(const_cast<void*>(copy), f, element);
    const bool isSigned = f.Kind == StateFieldKind::Signed;
    switch (f.Size) {
    case 1:
        // A byte 0xFF reads as -1 in a Signed field and as 255 otherwise.
        return isSigned ? int64_t(int8_t(*at)) : int64_t(*at);
    case 2: {
        uint16_t u;
        memcpy(&u, at, 2);
        return isSigned ? int64_t(int16_t(u)) : int64_t(u);
    }
    default: {
        uint32_t u;
        memcpy(&u, at, 4);
        return isSigned ? int64_t(int32_t(u)) : int64_t(u);
    }
    }
}

// Stores the value truncated to the field's width, so an out-of-range value wraps instead of being
// refused: 300 written to a one-byte field stores 44.
void SetStateValue(void* copy, size_t field, size_t element, int64_t value) {
    const StateField& f = StateFieldAt(field);
    unsigned char* at = ElementAt(copy, f, element);
    if (f.Size == 1) {
        *at = uint8_t(value);
    } else if (f.Size == 2) {
        const uint16_t u = uint16_t(value);
        memcpy(at, &u, 2);
    } else {
        const uint32_t u = uint32_t(value);
        memcpy(at, &u, 4);
    }
}

namespace {

bool AllZero(const void* record, size_t size) {
    const unsigned char* byte = static_cast<const unsigned char*>(record);
    for (size_t i = 0; i < size; ++i)
        if (byte[i] != 0) return false;
    return true;
}

// True when the field's name begins with record; used to select every field under "Settings." or
// "Calibration.".
bool FieldOf(const StateField& field, const char* record) {
    return strncmp(field.Name, record, strlen(record)) == 0;
}

// Each element of each field within its range and on its step.
bool FieldsInRange(const void* copy, const InstrumentState& state, char* message, size_t size) {
    // Before its first power-on an instrument's settings and calibration are all zero, as a
    // newly started program has them; power-on loads the defaults.
    const bool settingsUnset = AllZero(&state.Settings, sizeof state.Settings);
    const bool calibrationUnset = AllZero(&state.Calibration, sizeof state.Calibration);
    for (size_t f = 0; f < FieldCount; ++f) {
        const StateField& field = Fields[f];
        // Float fields get no range or step check, only a finiteness check per element: their bits
        // come back from StateValue and are copied into a float, and NaN or an infinity is
        // refused.
        if (field.Kind == StateFieldKind::Float) {
            for (size_t e = 0; e < field.Count; ++e) {
                float value;
                const uint32_t bits = uint32_t(StateValue(copy, f, e));
                memcpy(&value, &bits, sizeof value);
                if (!std::isfinite(value)) {
                    snprintf(message, size, "%s is not a finite number", field.Name);
                    return false;
                }
            }
            continue;
        }
        // When the whole record is zero, its fields skip their ranges, since a zero would
        // otherwise fail fields such as BacklightLevel, whose Min is 10.
        if ((settingsUnset && FieldOf(field, "Settings.")) ||
            (calibrationUnset && FieldOf(field, "Calibration.")))
            continue;
        const unsigned char* bytes = static_cast<const unsigned char*>(copy) + field.Offset;
        for (size_t e = 0; e < field.Count; ++e) {
            // Bytes read straight: the frame buffer alone has 19,200 of them.
            const int64_t value = field.Size == 1 && field.Kind != StateFieldKind::Signed
                                      ? int64_t(bytes[e])
                                      : StateValue(copy, f, e);
            // An instrument never switched on has no edit step yet either.
            if (value == 0 && field.Offset == offsetof(InstrumentState, MenuState.EditStep))
                continue;
            // For example, BacklightThreshold 250 is within 100..4000, but (250 - 100) % 100 is
            // 50, so it fails as off-step; 4100 fails as out of range.
            const bool inRange = value >= field.Min && value <= field.Max;
            if (inRange && (value - field.Min) % field.Step == 0) continue;
            char element[16] = "";
            // An array element is named with its index, for example "[3]" after the field name; a
            // single field shows its bare name.
            if (field.Count > 1) snprintf(element, sizeof element, "[%zu]", e);
            if (inRange)
                snprintf(message, size,
                         "%s%s is %" PRId64 ", not a step of %" PRId64 " from %" PRId64, field.Name,
                         element, value, field.Step, field.Min);
            else
                snprintf(message, size, "%s%s is %" PRId64 ", outside %" PRId64 "..%" PRId64,
                         field.Name, element, value, field.Min, field.Max);
            // Checking stops at the first failing element, so the message names a single problem.
            return false;
        }
    }
    return true;
}

// The drawn texts of the current frame: each ends within its place, is in one of the fonts, and
// the visible list names drawn entries only.
const char* DrawnTextsProblem(const DrawnTextRecord& texts) {
    // Every slot of DrawnTexts.Text, in use or not, must hold a terminator at
    // DisplayTextMaxLength, so reading any slot stays inside it.
    for (const char* text : texts.Text)
        if (text[DisplayTextMaxLength] != '\0') return "a text of DrawnTexts.Text does not end";
    // Fonts are checked only for the Count texts in use.
    for (int i = 0; i < texts.Count; ++i) {
        const FontId font = texts.Font[i];
        // A size other than 8 that yields the same table as size 8 is refused; size 8 itself is
        // exempt from the comparison.
        if (font != 8 && FontTableFor(font) == FontTableFor(8))
            return "DrawnTexts.Font holds a size that is not one of the fonts";
    }
    if (texts.VisibleCount > texts.Count) return "DrawnTexts.VisibleCount is more than Count";
    // Each visible entry must index a drawn text, so Visible[i] below Count is required only for
    // the first VisibleCount entries.
    for (int i = 0; i < texts.VisibleCount; ++i)
        if (texts.Visible[i] >= texts.Count)
            return "DrawnTexts.Visible names a text past DrawnTexts.Count";
    return nullptr;
}

// What the fields say together.
const char* AcrossFields(const InstrumentState& state) {
    const SettingsRecord& s = state.Settings;
    // Equal neighbours pass. For example, Vs0 40, Vs1 45, Vfe 70, Vno 110 and Vne 130 pass, but
    // raising Vs1 to 75 fails because it exceeds Vfe.
    if (!(s.Vs0 <= s.Vs1 && s.Vs1 <= s.Vfe && s.Vfe <= s.Vno && s.Vno <= s.Vne))
        return "the V-speeds are out of order (Settings.Vs0 <= Vs1 <= Vfe <= Vno <= Vne)";
    // Each bit set in AlarmAcknowledged must also be set in AlarmActive; with both ranged 0..1,
    // only acknowledged 1 with active 0 is refused.
    if ((state.AlarmAcknowledged & ~state.AlarmActive) != 0)
        return "AlarmAcknowledged holds an alarm that AlarmActive does not";
    const uint16_t step = state.MenuState.EditStep;
    // Zero passes here too, in line with the exemption FieldsInRange gives an instrument that was
    // never switched on.
    if (step != 0 && step != 1 && step != 10 && step != 100 && step != 1000)
        return "MenuState.EditStep is not 1, 10, 100 or 1000";
    // FieldsInRange has already held CurrentScreen to 0..ScreenCount - 1 before this runs, so the
    // index stays within ScreenList.
    const ScreenHandler screen = ScreenList[state.CurrentScreen].Screen;
    const int length = ListLength(state);
    // Screens without a list (length 0) put no bound on Cursor. For SECURITY SETUP with security
    // off the length is 1, so only Cursor 0 passes.
    if (length > 0 && state.MenuState.Cursor >= length)
        return "MenuState.Cursor is past the end of the current screen's list";
    // The code screens keep the digit in Cursor and the main menu shows one entry at a time:
    // neither looks at TopRow.
    const bool codeScreen = screen == MenuCodeScreen || screen == SetupCodeScreen ||
                            screen == NewCodeScreen || screen == ConfirmCodeScreen;
    // TopRow may be at most the length minus 5: ASI SETUP's 12 entries allow TopRow 0..7, while a
    // 4-entry list allows only 0.
    if (length > 0 && !codeScreen && screen != MainMenuScreen &&
        state.MenuState.TopRow > (length > 5 ? length - 5 : 0))
        return "MenuState.TopRow is past the last page of the current screen's list";
    // Only on the encoder test screen must TestAltitude be one of the TestAltitudeSequence values;
    // elsewhere only its field range applies.
    if (screen == TestAltitudeScreen) {
        bool inSequence = false;
        for (int32_t altitude : TestAltitudeSequence) inSequence |= altitude == state.TestAltitude;
        if (!inSequence) return "TestAltitude is not one of the encoder test's altitudes";
    }
    // strnlen stops at the buffer's end, so an unterminated line is measured without reading past
    // it.
    if (strnlen(state.SerialLine, sizeof state.SerialLine) > SerialLineMost)
        return "SerialLine is longer than any sentence";
    // The drawn-text checks come last; their first problem becomes the answer, and nullptr means
    // every check passed.
    return DrawnTextsProblem(state.DrawnTexts);
}

} // namespace

// Works on a local copy, so Instrument is not touched. The per-field ranges are checked before the
// cross-field rules, which index ScreenList by CurrentScreen and rely on it being in range.
bool InstrumentFits(const void* copy, char* message, size_t size) {
    InstrumentState state;
    memcpy(&state, copy, sizeof state);
    if (!FieldsInRange(copy, state, message, size)) return false;
    const char* problem = AcrossFields(state);
    if (problem == nullptr) return true;
    // The message is written only on failure, truncated to size by snprintf; on success it is left
    // as it was.
    snprintf(message, size, "%s", problem);
    return false;
}
