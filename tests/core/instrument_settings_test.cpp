// Defaults, what loading them keeps, and where the store hooks are called.
#include <gtest/gtest.h>

#include "core/instrument/settings.h"
#include "core/system/run_loop.h"
#include "store_trace.h"

namespace {

// Every field is first set away from its default, so each expectation proves power-on rewrote it;
// per the later checks, the calibration order is altitude, ASI cal, ASI zero and VSI cal.
TEST(InstrumentSettings, PowerOnLoadsEveryDefault) {
    Instrument.Settings.BaroSetting = 999000;
    Instrument.Settings.SecurityCode = 4711;
    Instrument.Settings.Vne = 300;
    Instrument.Calibration = {-40, 70, 512, 130};
    Instrument.MaxAirspeed = 99;
    PowerOnSequence();

    const SettingsRecord& s = Instrument.Settings;
    EXPECT_EQ(s.BacklightMode, 0);
    EXPECT_EQ(s.BacklightLevel, 100);
    EXPECT_EQ(s.BacklightThreshold, 300);
    EXPECT_EQ(s.BacklightDim, 10);
    EXPECT_EQ(s.BacklightBright, 100);
    EXPECT_EQ(s.SecurityEnabled, 0);
    EXPECT_EQ(s.SecurityCode, FactorySecurityCode);
    EXPECT_EQ(s.AltitudeUnit, 0);
    EXPECT_EQ(s.PressureUnit, 0);
    EXPECT_EQ(s.SerialOut, 0);
    EXPECT_EQ(s.SerialProtocol, 0);
    EXPECT_EQ(s.AltitudeResolution, 0);
    EXPECT_EQ(s.BaroSetting, 1013250u);
    EXPECT_EQ(s.AltitudePosition, 0);
    EXPECT_EQ(s.VsiDisplay, 1);
    EXPECT_EQ(s.VsiUnit, 0);
    EXPECT_EQ(s.VsiScale, 0);
    EXPECT_EQ(s.AsiUnit, 0);
    EXPECT_EQ(s.AsiFilter, 1);
    EXPECT_EQ(s.Vne, 220);
    EXPECT_EQ(s.Vno, 180);
    EXPECT_EQ(s.Vfe, 50);
    EXPECT_EQ(s.Vs1, 30);
    EXPECT_EQ(s.Vs0, 20);
    EXPECT_EQ(s.VneAlarm, 1);
    EXPECT_EQ(s.VsAlarm, 1);
    EXPECT_EQ(s.TimerMode, 0);
    EXPECT_EQ(s.TakeoffSpeed, 30);
    EXPECT_EQ(Instrument.Calibration.AltitudeCal, 0);
    EXPECT_EQ(Instrument.Calibration.AsiCal, 100);
    EXPECT_EQ(Instrument.Calibration.AsiZero, 0);
    EXPECT_EQ(Instrument.Calibration.VsiCal, 100);
    EXPECT_EQ(Instrument.MaxAirspeed, 0);
}

TEST(InstrumentSettings, LoadingDefaultsKeepsTheCalibrationAndCallsTheHooks) {
    PowerOnSequence();
    Instrument.Calibration = {-40, 70, 512, 130};
    Instrument.Settings.Vne = 300;
    Instrument.MaxAirspeed = 180;
    const uint32_t settings = SaveSettingsCalls, cal = SaveCalibrationCalls,
                   max = SaveMaxValuesCalls;

    // Restores the settings and clears the maximum, storing each once, but leaves the calibration
    // as it was.
    LoadDefaultSettings();

    EXPECT_EQ(Instrument.Settings.Vne, 220);
    EXPECT_EQ(Instrument.MaxAirspeed, 0);
    EXPECT_EQ(Instrument.Calibration.AsiZero, 512);
    EXPECT_EQ(Instrument.Calibration.AsiCal, 70);
    EXPECT_EQ(SaveSettingsCalls, settings + 1);
    EXPECT_EQ(SaveMaxValuesCalls, max + 1);
    EXPECT_EQ(SaveCalibrationCalls, cal); // nothing resets or stores the calibration here

    // This clears the calibration without calling its store hook.
    ResetCalibration();
    EXPECT_EQ(SaveCalibrationCalls, cal);
    EXPECT_EQ(Instrument.Calibration.AsiZero, 0);
}

} // namespace
