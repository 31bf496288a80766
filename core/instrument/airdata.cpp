#include "core/instrument/airdata.h"

#include <cmath>

#include "core/instrument/flight_timer.h"
#include "core/instrument/settings.h"

namespace {

constexpr uint32_t SensorRange = 4096; // counts; a larger difference means no airspeed
constexpr uint32_t AirspeedLimitMph = 250;
constexpr uint32_t AirspeedCutOffMph = 16; // below this the pitot reading is noise

// The pressure reading minus the sensor's zero, never negative.
uint32_t ZeroedReading() {
    if (Instrument.AirData.AsiAdc < Instrument.Calibration.AsiZero) return 0;
    const uint32_t d = uint32_t(Instrument.AirData.AsiAdc) - Instrument.Calibration.AsiZero;
    return d > SensorRange ? 0 : d;
}

// First-order low-pass run once per frame. The accumulator keeps the smoothed reading scaled
// (x2 FAST, x4 SLOW) so the filter stays in integers; both filters share it.
uint32_t Smoothed(uint32_t d) {
    uint32_t& acc = Instrument.AirData.AsiFilterAcc;
    switch (Instrument.Settings.AsiFilter) {
    case FilterFast:
        acc = (2 * d + acc) >> 1;
        return acc >> 1;
    case FilterSlow:
        acc = (3 * acc + 4 * d) >> 2;
        return acc >> 2;
    default:
        return d;
    }
}

uint16_t ConvertedFromMph(uint16_t mph) {
    switch (Instrument.Settings.AsiUnit) {
    case AsiKmh:
        return uint16_t(uint32_t(mph) * 1609 / 1000);
    case AsiKnots:
        return uint16_t(uint32_t(mph) * 869 / 1000);
    default:
        return mph;
    }
}

bool AirspeedAlarmCondition() {
    const uint16_t v = Instrument.AirData.Airspeed;
    if (v > Instrument.Settings.Vne && Instrument.Settings.VneAlarm == 1) return true;
    return v < Instrument.Settings.Vs1 && Instrument.Settings.VsAlarm == 1 &&
           Instrument.FlightTimer.Running == 1;
}

} // namespace

void UpdateAirspeed() {
    Instrument.AirData.AsiAdc = Instrument.AirData.AsiRaw;
    const uint32_t d = Smoothed(ZeroedReading());

    // Dynamic pressure grows with the square of the speed. Computed in double so that a
    // corrupted accumulator cannot overflow the product.
    const uint32_t s = uint32_t(std::sqrt(21.0 * double(d)));
    uint32_t v = Instrument.Calibration.AsiCal * s / 100;
    if (v > AirspeedLimitMph) v = AirspeedLimitMph;
    Instrument.AirData.Airspeed = uint16_t(v);
    if (Instrument.AirData.Airspeed < AirspeedCutOffMph) Instrument.AirData.Airspeed = 0;
    Instrument.AirData.AirspeedMph = Instrument.AirData.Airspeed;
    Instrument.AirData.Airspeed = ConvertedFromMph(Instrument.AirData.AirspeedMph);

    if (Instrument.AirData.Airspeed > Instrument.MaxAirspeed) {
        Instrument.MaxAirspeed = Instrument.AirData.Airspeed;
        SaveMaxValues();
    }

    if (AirspeedAlarmCondition()) {
        Instrument.AlarmActive |= AirspeedAlarmBit;
    } else {
        // A new episode needs a new acknowledgement.
        Instrument.AlarmActive &= ~AirspeedAlarmBit;
        Instrument.AlarmAcknowledged &= ~AirspeedAlarmBit;
    }
}
