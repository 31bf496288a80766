// From the airspeed sensor's reading to the number shown, the remembered maximum and the alarm.
#include "drive.h"

#include "core/instrument/airdata.h"
#include "core/instrument/flight_timer.h"
#include "core/instrument/home.h"
#include "core/instrument/settings.h"
#include "core/menus/screen_machine.h"
#include "core/system/run_loop.h"
#include "store_trace.h"

namespace {

using namespace drive;

// Fixture whose HeadlessSession gives every test its own session, handed to PowerOn and Drive to
// reset and run the instrument.
class InstrumentAirspeed : public ::testing::Test {
  protected:
    HeadlessSession s;
};

// Writes the raw reading into the shared air data, runs one airspeed update and returns the value
// it left there, so a loop of calls drives the filter frame by frame.
uint16_t AirspeedFor(uint16_t reading) {
    Instrument.AirData.AsiRaw = reading;
    UpdateAirspeed();
    return Instrument.AirData.Airspeed;
}

// The expected values follow sqrt(21 × (reading − zero)), scaled by cal/100, capped at 250 mph,
// then converted. Reading 12 gives 15 mph, shown as 0 because results below 16 count as no
// airspeed. With cal 50, reading 4096 gives 293 × 50 / 100 = 146.
TEST_F(InstrumentAirspeed, ReadingsGiveTheCalibratedLimitedAirspeedInTheSelectedUnit) {
    const struct {
        uint16_t reading, zero;
        uint8_t cal, unit;
        uint16_t airspeed;
    } cases[] = {
        {0, 0, 100, 0, 0},      {12, 0, 100, 0, 0},     {13, 0, 100, 0, 16},
        {2976, 0, 100, 0, 249}, {2977, 0, 100, 0, 250}, {4096, 0, 100, 0, 250},
        {4096, 0, 50, 0, 146},  {5, 0, 150, 0, 0},      {6, 0, 150, 0, 16},
        {4096, 0, 100, 1, 402}, {4096, 0, 100, 2, 217}, {13, 0, 100, 1, 25},
        {13, 0, 100, 2, 13},    {4096, 0, 100, 7, 250}, // an unknown unit shows mph
        {100, 500, 100, 0, 0},                          // below the zero: no airspeed
        {600, 500, 100, 0, 45},                         // sqrt(21 * 100) = 45
        {5000, 0, 100, 0, 0}, // beyond the sensor's range counts as no airspeed
    };
    // PowerOn inside the loop resets the filter accumulator and the remembered maximum, so each
    // case starts from the same state.
    for (const auto& c : cases) {
        PowerOn(s);
        // Filter 0 passes the reading straight through, so one call is enough to see its result.
        Instrument.Settings.AsiFilter = 0;
        Instrument.Calibration.AsiZero = c.zero;
        Instrument.Calibration.AsiCal = c.cal;
        Instrument.Settings.AsiUnit = c.unit;
        // The unit conversion comes after the 250 mph cap: 250 mph shows as 402 in unit 1 and as
        // 217 in unit 2.
        EXPECT_EQ(AirspeedFor(c.reading), c.airspeed)
            << "reading " << c.reading << " zero " << c.zero << " cal " << int(c.cal) << " unit "
            << int(c.unit);
        EXPECT_EQ(Instrument.AirData.AsiAdc, c.reading);
    }
}

TEST_F(InstrumentAirspeed, FiltersSettleOneCountLowFromBelowAndExactlyFromAbove) {
    // Reading 13 is the first that shows 16 mph; one count less shows nothing, which makes the
    // filters' residue visible on the display.
    const struct {
        uint8_t filter;
        uint32_t accFromBelow;
    } cases[] = {{1, 2 * 13 - 1}, {2, 4 * 13 - 3}};
    for (const auto& c : cases) {
        PowerOn(s);
        Instrument.Settings.AsiFilter = c.filter;
        for (int i = 0; i < 200; ++i) AirspeedFor(13);
        EXPECT_EQ(Instrument.AirData.AsiFilterAcc, c.accFromBelow) << int(c.filter);
        EXPECT_EQ(Instrument.AirData.Airspeed, 0) << int(c.filter);

        // Coming down from full scale, the accumulator falls onto exactly twice or four times the
        // reading, so 13 then shows 16.
        for (int i = 0; i < 200; ++i) AirspeedFor(4096);
        EXPECT_EQ(Instrument.AirData.Airspeed, 250);
        for (int i = 0; i < 200; ++i) AirspeedFor(13);
        EXPECT_EQ(Instrument.AirData.Airspeed, 16) << int(c.filter);
    }
}

// From a zero accumulator one update gives the same accumulator, 400, in both modes. The fast
// filter keeps twice the reading and the slow one four times, so the decoded reading is 200 or
// 100.
TEST_F(InstrumentAirspeed, FastFollowsHalfWaySlowAQuarterPerFrame) {
    PowerOn(s);
    Instrument.Settings.AsiFilter = 1;
    AirspeedFor(400); // acc 400 -> reading 200
    EXPECT_EQ(Instrument.AirData.AsiFilterAcc, 400u);
    EXPECT_EQ(Instrument.AirData.Airspeed, 64); // sqrt(4200)

    PowerOn(s);
    Instrument.Settings.AsiFilter = 2;
    AirspeedFor(400); // acc 400 -> reading 100
    EXPECT_EQ(Instrument.AirData.AsiFilterAcc, 400u);
    EXPECT_EQ(Instrument.AirData.Airspeed, 45); // sqrt(2100)
}

TEST_F(InstrumentAirspeed, FiltersShareTheAccumulatorAndNoneLeavesIt) {
    PowerOn(s);
    Instrument.Settings.AsiFilter = 1;
    for (int i = 0; i < 100; ++i) AirspeedFor(1000);
    // The fast accumulator settles at 2 × 1000 − 1 = 1999 from below.
    EXPECT_EQ(Instrument.AirData.AsiFilterAcc, 1999u);

    // SLOW reads the FAST accumulator as four times the reading: a transient dip.
    Instrument.Settings.AsiFilter = 2;
    AirspeedFor(1000);
    // The slow step (3 × acc + 4 × reading) >> 2 gives 2499, which decodes to 624. That reads as a
    // sudden drop until the accumulator climbs towards 4 × 1000 − 3.
    EXPECT_EQ(Instrument.AirData.AsiFilterAcc, (3u * 1999 + 4000) >> 2);
    EXPECT_EQ(Instrument.AirData.Airspeed, 114); // sqrt(21 * 625)
    for (int i = 0; i < 100; ++i) AirspeedFor(1000);
    EXPECT_EQ(Instrument.AirData.Airspeed, 144); // sqrt(21 * 999)

    Instrument.Settings.AsiFilter = 0;
    // Filter 0 reads straight through and leaves the accumulator unchanged, so turning a filter
    // back on resumes from the old state.
    const uint32_t kept = Instrument.AirData.AsiFilterAcc;
    EXPECT_EQ(AirspeedFor(4096), 250); // unfiltered at once
    EXPECT_EQ(Instrument.AirData.AsiFilterAcc, kept);

    Instrument.Settings.AsiFilter = 1; // starts from the kept accumulator
    AirspeedFor(0);
    // A fast update with reading 0 just halves the accumulator.
    EXPECT_EQ(Instrument.AirData.AsiFilterAcc, kept >> 1);
}

// Readings 1000 give 144 mph. A repeat or a lower reading must not call the save hook again.
TEST_F(InstrumentAirspeed, MaximumGrowsKeepsItsNumberAndCallsTheHookOnlyWhenRaised) {
    PowerOn(s);
    Instrument.Settings.AsiFilter = 0;
    // SaveMaxValuesCalls is a running count, so the test compares against its starting value.
    const uint32_t hooks = SaveMaxValuesCalls;
    AirspeedFor(1000); // 144
    AirspeedFor(1000);
    AirspeedFor(13);
    EXPECT_EQ(Instrument.MaxAirspeed, 144);
    EXPECT_EQ(SaveMaxValuesCalls, hooks + 1);

    // The maximum is stored as a bare number with no unit, so after the unit changes it is
    // compared as it stands.
    Instrument.Settings.AsiUnit = 1; // the number stays; km/h replaces it only when larger
    AirspeedFor(200);                // 64 mph = 102 km/h
    EXPECT_EQ(Instrument.MaxAirspeed, 144);
    AirspeedFor(1000); // 144 mph = 231 km/h
    EXPECT_EQ(Instrument.MaxAirspeed, 231);
    EXPECT_EQ(SaveMaxValuesCalls, hooks + 2);
}

// Fixture starting with the filter off and two frames already run, so the readings fed in later
// act without delay.
class InstrumentAirspeedAlarm : public InstrumentAirspeed {
  protected:
    void SetUp() override {
        PowerOn(s);
        Instrument.Settings.AsiFilter = 0;
        Drive(s, {"frames 2"});
    }
    // Active and Acknowledged each test only the airspeed bit of the shared alarm masks.
    bool Active() const { return (Instrument.AlarmActive & AirspeedAlarmBit) != 0; }
    bool Acknowledged() const { return (Instrument.AlarmAcknowledged & AirspeedAlarmBit) != 0; }
};

TEST_F(InstrumentAirspeedAlarm, EpisodeRaisesAcknowledgesEndsAndNeedsANewAcknowledgement) {
    EXPECT_EQ(s.Lamp, LampMaroon);
    Drive(s, {"asi 4096"}); // 250 > Vne 220
    // The alarm bit is set within one frame, but the lamp takes one more frame to follow.
    Drive(s, {"frames 1"});
    EXPECT_TRUE(Active());
    EXPECT_EQ(s.Lamp, LampMaroon); // the lamp follows a frame later
    Drive(s, {"frames 1"});
    EXPECT_EQ(s.Lamp, LampRed);

    // The first input during an unacknowledged alarm is used up in acknowledging it, so the home
    // page stays at 0.
    Drive(s, {"right"}); // only acknowledges
    EXPECT_TRUE(Acknowledged());
    EXPECT_EQ(Instrument.HomePage, 0);
    // While the alarm is acknowledged it stays active, but the lamp goes back to maroon.
    Drive(s, {"frames 5"});
    EXPECT_EQ(s.Lamp, LampMaroon);
    EXPECT_TRUE(Active());
    Drive(s, {"right"}); // the alarm goes on, but the input now works
    EXPECT_EQ(Instrument.HomePage, 1);

    // One frame below the limit clears both the active bit and the acknowledged bit.
    Drive(s, {"asi 0", "frames 1"});
    EXPECT_FALSE(Active());
    EXPECT_FALSE(Acknowledged());

    // The acknowledgement does not carry over into the next episode. A fresh red lamp needs its
    // own input, which again changes nothing else.
    Drive(s, {"asi 4096", "frames 2"});
    EXPECT_EQ(s.Lamp, LampRed);
    EXPECT_FALSE(Acknowledged());
    Drive(s, {"+"});
    EXPECT_EQ(Instrument.Settings.BaroSetting,
              1013250u); // the turn was used up by the acknowledgement
    EXPECT_TRUE(Acknowledged());
}

// Ending without an acknowledgement leaves both masks clear, just as an acknowledged episode does.
TEST_F(InstrumentAirspeedAlarm, EndsUnacknowledgedTheSameWay) {
    Drive(s, {"asi 4096", "frames 2"});
    EXPECT_EQ(s.Lamp, LampRed);
    Drive(s, {"asi 0", "frames 2"});
    EXPECT_EQ(s.Lamp, LampMaroon);
    EXPECT_EQ(Instrument.AlarmActive | Instrument.AlarmAcknowledged, 0u);
}

// Expected: an alarm above Vne when VneAlarm is on, or below Vs1 while the flight timer runs and
// VsAlarm is on. A value equal to either limit never alarms. Reading 13 gives 16, which equals Vs1
// 16. Reading 12 gives 0, which is below it.
TEST_F(InstrumentAirspeedAlarm, RaisedAboveVneOrBelowVs1InFlightOnlyWhenSwitchedOn) {
    const struct {
        uint16_t reading, vne, vs1;
        uint8_t vneAlarm, vsAlarm, running;
        bool alarm;
    } cases[] = {
        {4096, 220, 30, 1, 1, 0, true},  {4096, 250, 30, 1, 1, 0, false}, // equal to Vne
        {4096, 220, 30, 0, 1, 0, false}, {0, 220, 30, 1, 1, 1, true},     // standing in flight
        {0, 220, 30, 1, 1, 0, false},    {0, 220, 30, 1, 0, 1, false},
        {13, 220, 16, 1, 1, 1, false}, // equal to Vs1
        {12, 220, 16, 1, 1, 1, true},
    };
    for (const auto& c : cases) {
        // Calling SetUp again powers on and resets the settings before each case.
        SetUp();
        Instrument.Settings.Vne = c.vne;
        Instrument.Settings.Vs1 = c.vs1;
        Instrument.Settings.VneAlarm = c.vneAlarm;
        Instrument.Settings.VsAlarm = c.vsAlarm;
        Instrument.FlightTimer.Running = c.running;
        Drive(s, {"asi " + std::to_string(c.reading), "frames 2"});
        EXPECT_EQ(Active(), c.alarm)
            << "reading " << c.reading << " Vne " << c.vne << " Vs1 " << c.vs1 << " alarms "
            << int(c.vneAlarm) << int(c.vsAlarm) << " running " << int(c.running);
        EXPECT_EQ(s.Lamp, c.alarm ? LampRed : LampMaroon);
    }
}

TEST_F(InstrumentAirspeedAlarm, LimitsAreNumbersInTheSelectedUnit) {
    Instrument.Settings.Vne = 200;
    Instrument.Settings.AsiUnit = 2;
    Drive(s, {"asi 4096"}); // 250 mph = 217 kts > 200
    Drive(s, {"frames 1"});
    EXPECT_TRUE(Active());
    // Reading 2000 gives 204 mph, or 177 knots, which is below the knots limit of 200, so the
    // alarm clears within one frame.
    Drive(s, {"asi 2000"}); // 204 mph = 177 kts
    Drive(s, {"frames 1"});
    EXPECT_FALSE(Active());
}

} // namespace
