/*
 * Holds the factory values of the settings and the calibration, and the option texts that setup
 * rows and the flight display look up through OptionText. LoadDefaultSettings writes each setting,
 * clears the remembered maximum airspeed through ResetMaxAirspeed, then calls the SaveSettings
 * hook. ResetCalibration is kept apart from it, so only the sensor figures it sets are changed.
 */
#include "core/instrument/settings.h"

void LoadDefaultSettings() {
    Instrument.Settings.BacklightMode = 0;
    Instrument.Settings.BacklightLevel = 100;
    Instrument.Settings.BacklightThreshold = 300;
    Instrument.Settings.BacklightDim = 10;
    Instrument.Settings.BacklightBright = 100;
    Instrument.Settings.SecurityEnabled = 0;
    Instrument.Settings.SecurityCode = FactorySecurityCode;
    Instrument.Settings.AltitudeUnit = 0;
    Instrument.Settings.PressureUnit = PressureMillibar;
    Instrument.Settings.SerialOut = 0;
    Instrument.Settings.SerialProtocol = 0;
    Instrument.Settings.AltitudeResolution = 0;
    // Thousandths of a millibar: 1013.25 mb.
    Instrument.Settings.BaroSetting = 1013250;
    Instrument.Settings.AltitudePosition = 0;
    Instrument.Settings.VsiDisplay = 1;
    Instrument.Settings.VsiUnit = 0;
    Instrument.Settings.VsiScale = 0;
    Instrument.Settings.AsiUnit = AsiMph;
    Instrument.Settings.AsiFilter = FilterFast;
    Instrument.Settings.Vne = 220;
    Instrument.Settings.Vno = 180;
    Instrument.Settings.Vfe = 50;
    Instrument.Settings.Vs1 = 30;
    Instrument.Settings.Vs0 = 20;
    Instrument.Settings.VneAlarm = 1;
    Instrument.Settings.VsAlarm = 1;
    Instrument.Settings.TimerMode = TimerManual;
    Instrument.Settings.TakeoffSpeed = 30;
    // ResetMaxAirspeed calls SaveMaxValues itself, so the hooks fire with the maximum first and
    // the settings second.
    ResetMaxAirspeed();
    SaveSettings();
}

// The calibration is a property of the fitted sensors, so loading the default settings keeps it;
// only power-on resets it.
void ResetCalibration() {
    Instrument.Calibration.AltitudeCal = 0;
    Instrument.Calibration.VsiCal = 100;
    Instrument.Calibration.AsiCal = 100;
    Instrument.Calibration.AsiZero = 0;
}

void ResetMaxAirspeed() {
    Instrument.MaxAirspeed = 0;
    SaveMaxValues();
}

// Each slot is the longest text plus its NUL, for example "100ft" at 5 + 1 = 6.
const char OnOffText[2][4] = {"OFF", "ON"};
const char AltitudeUnitText[2][3] = {"ft", "m"};
const char PressureUnitText[2][7] = {"mb", "\"Hg"};
const char ResolutionFeetText[5][6] = {"1ft", "10ft", "25ft", "50ft", "100ft"};
const char ResolutionMetresText[5][6] = {"1m", "10m", "25m", "50m", "100m"};
// Sized by SerialFormats, so row k is the text for SerialFormat value k.
const char ProtocolText[SerialFormats][17] = {"GARMIN AT", "MAGELLAN", "NORTHSTAR",
                                              "TRIMBLE",   "ZVK",      "MICROAIR"};
const char TimerModeText[2][9] = {"MANUAL", "DETECT"};
const char VsiUnitText[2][7] = {"ft/min", "m/s"};
const char VsiScaleFeetText[3][11] = {"1000ft/min", "2000ft/min", "4000ft/min"};
const char VsiScaleMsText[3][6] = {"5m/s", "10m/s", "20m/s"};
const char AsiUnitText[3][5] = {"mph", "km/h", "kts"};
const char FilterText[3][5] = {"NONE", "FAST", "SLOW"};
const char BacklightModeText[2][7] = {"MANUAL", "AUTO"};
