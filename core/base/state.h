// The instrument's whole mutable state in one record. Every routine of the core reads and writes
// the instrument of its own thread, Instrument, so that each thread can run one instrument of
// its own and a snapshot can save and load the whole of it. Only the record types live here;
// the routines that own each part live in the layer that owns it.
#pragma once
#include <cstdint>

#include "core/base/types.h"

struct SettingsRecord {
    uint8_t BacklightMode;       // 0 manual, 1 automatic
    uint8_t BacklightLevel;      // %, 10..100 by 10
    uint16_t BacklightThreshold; // light-sensor counts, 100..4000
    uint8_t BacklightDim;        // %, 10..100 by 10
    uint8_t BacklightBright;     // %, 10..100 by 10
    uint8_t SecurityEnabled;     // 1: the main menu asks for the code
    uint16_t SecurityCode;       // 0..9999
    uint8_t AltitudeUnit;        // 0 ft, 1 m (unit text only)
    uint8_t PressureUnit;        // a PressureUnitChoice
    uint8_t SerialOut;           // 1: one encoder sentence per frame
    uint8_t SerialProtocol;      // a SerialFormat
    uint8_t AltitudeResolution;  // 0..4
    uint32_t BaroSetting;        // thousandths of a millibar
    uint8_t AltitudePosition;    // 0 altitude lower half, 1 upper half
    uint8_t VsiDisplay;          // 1: vertical-speed tape shown
    uint8_t VsiUnit;             // 0 ft/min, 1 m/s
    uint8_t VsiScale;            // 0..2: 1000, 2000, 4000 ft/min
    uint8_t AsiUnit;             // an AsiUnitChoice
    uint8_t AsiFilter;           // an AsiFilterChoice
    uint16_t Vne;
    uint16_t Vno;
    uint16_t Vfe;
    uint16_t Vs1;
    uint16_t Vs0;
    uint8_t VneAlarm;
    uint8_t VsAlarm;
    uint8_t TimerMode;     // a TimerModeChoice
    uint16_t TakeoffSpeed; // 0..500
};

struct CalibrationRecord {
    int16_t AltitudeCal; // ft, -125..125
    uint8_t AsiCal;      // %, 50..150
    uint16_t AsiZero;    // sensor counts
    uint8_t VsiCal;      // %, 50..150
};

struct AirDataRecord {
    uint16_t AsiRaw;          // raw airspeed sensor reading, 0..4096 (scroll bar)
    uint16_t AsiAdc;          // the reading used in the current frame
    uint32_t AsiFilterAcc;    // smoothing accumulator (2x FAST, 4x SLOW)
    uint16_t AirspeedMph;     // calibrated airspeed before unit conversion
    uint16_t Airspeed;        // in the unit of Settings.AsiUnit
    int16_t VerticalSpeed;    // ft/min (scroll bar)
    int16_t VerticalSpeedMs;  // hundredths of m/s; no source, stays 0
    int32_t Altitude;         // ft as shown (scroll bar)
    int32_t PressureAltitude; // no source, stays 0
    int32_t AuxAltitude;      // no source, stays 0
    uint8_t AltSensorOk;      // from the "Altitude Sensor" check box every frame
    uint8_t AltSensorFitted;  // no source, stays 0
    uint16_t LightAdc;        // no source, stays 0
    float SensorTemperature;  // no source, stays 0
    float SensorPressure;     // no source, stays 0
};

struct FlightTimerRecord {
    uint8_t Running;
    uint8_t LandingCountdown; // steps left before an automatic stop, 0..30
    uint8_t Seconds;
    uint8_t Minutes;
    uint8_t Hours; // held at 99
};

struct MenuStateRecord {
    uint8_t Cursor;    // selected entry (in the code screens: the selected digit)
    uint8_t TopRow;    // entry on the first visible line
    uint8_t EditMode;  // 1: the knob changes the selected value
    uint16_t EditStep; // 1, 10, 100 (1000 on the light threshold)
};

constexpr uint32_t RlePageSize = 128;

// The run-length picture reader: overwritten by every picture drawn; nothing of it means
// anything between two pictures.
struct RleReaderRecord {
    uint16_t Width;
    uint16_t Height;
    uint8_t RlePage[RlePageSize];
    uint8_t ReadPos;    // next byte of RlePage to take
    uint8_t Used;       // bytes taken from the current page (0..128)
    uint8_t PageBytes;  // bytes of the current page that exist in the stored image
    uint32_t StreamPos; // offset in the image of the next page
};

// The texts drawn since the frame was cleared (core/graphics/drawn_text.h), one array per part of
// a DisplayText so that a snapshot names each: entry i is X[i], Y[i], ..., Text[i]. Visible
// holds, in reading order, the entries that DisplayTextCount last found showing.
struct DrawnTextRecord {
    int16_t X[DisplayTextCapacity];
    int16_t Y[DisplayTextCapacity];
    int16_t Width[DisplayTextCapacity];
    int16_t Height[DisplayTextCapacity];
    uint8_t Font[DisplayTextCapacity];
    uint8_t Colour[DisplayTextCapacity];
    char Text[DisplayTextCapacity][DisplayTextMaxLength + 1];
    uint8_t Count; // entries drawn in this frame
    uint8_t Visible[DisplayTextCapacity];
    uint8_t VisibleCount;
};

constexpr int SerialLineSize = 50;

struct InstrumentState {
    // core/graphics: pixel (x, y) is FrameBuffer[x + y * DisplayWidth], (0, 0) at the top left.
    uint8_t FrameBuffer[DisplayWidth * DisplayHeight];
    int16_t TextStartX; // extent of the last string drawn
    int16_t TextEndX;
    RleReaderRecord RleReader;
    DrawnTextRecord DrawnTexts;

    // core/instrument
    SettingsRecord Settings;
    CalibrationRecord Calibration;
    uint16_t MaxAirspeed;
    AirDataRecord AirData;
    uint32_t AlarmActive; // bit flags, AirspeedAlarmBit
    uint32_t AlarmAcknowledged;
    FlightTimerRecord FlightTimer;
    uint8_t HomePage; // a HomePageShown

    // core/menus
    InputEvent PendingEvent; // at most one; the window stores a code only while it is 0
    uint8_t CurrentScreen;   // index into ScreenList: the screen the next frame runs
    uint8_t ReturnScreen;    // index into ScreenList: where DoneScreen and CodeResultScreen go
    MenuStateRecord MenuState;
    int32_t TestAltitude;  // the encoder test's altitude
    uint8_t CodeDigits[4]; // security code entry: element 0 is the thousands digit
    uint16_t PendingCode;  // the new code until it is confirmed, then 1 CHANGED / 0 ERROR

    // core/system
    uint8_t PowerOffRequest; // 1 ends the run loop before its next frame
    uint8_t TickCount;       // timer ticks; the loop takes the value 1
    uint8_t BlinkTicks;
    uint8_t BlinkPhase;              // 0 or 1, inverted every 11 ticks
    char SerialLine[SerialLineSize]; // the last sentence built; empty until the first
};

// The instrument of the calling thread. All zero at the start of each thread, which is the state
// a newly started program has (HomeScreen is screen 0); FreshInstrument brings it back.
// KDR7_INSTRUMENT_STORAGE is the build's choice (CMakeLists.txt): __thread where programs have
// threads (rather than thread_local, which makes every access a call that checks for a thread's
// initialisation), nothing for the page, whose one thread has the one instrument.
extern KDR7_INSTRUMENT_STORAGE InstrumentState Instrument;
