/*
 * Generates each step of the walk from the seed and the step number alone, runs it through a
 * headless driver session, and checks the global Instrument state against a list of invariants
 * after every step. RunWalk feeds WalkCommand's commands to HeadlessCommand and calls
 * CheckInvariants with whether the step left lists settled. Every sixteenth step it also tries a
 * snapshot round trip, and it counts the screens seen. The checks read the shared Instrument
 * directly, so they must run after the driver has finished one command and before it takes the
 * next.
 */
#include "walk.h"

#include <cstring>
#include <vector>

#include "core/graphics/framebuffer.h"
#include "core/instrument/airdata.h"
#include "core/instrument/flight_timer.h"
#include "core/instrument/home.h"
#include "core/instrument/settings.h"
#include "core/menus/screen_machine.h"
#include "core/menus/screens.h"
#include "core/system/palette.h"
#include "core/system/run_loop.h"
#include "core/system/serial.h"
#include "core/system/state_fields.h"
#include "frontends/headless/driver.h"

namespace {

// splitmix64: each step's command depends only on (seed, step), so any step can be regenerated.
uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

std::string Fail(const char* what, long value) {
    return std::string(what) + " (value " + std::to_string(value) + ")";
}

bool Within(long v, long lo, long hi) {
    return v >= lo && v <= hi;
}

} // namespace

std::string WalkCommand(uint64_t seed, uint64_t step) {
    // Mixing the step first and folding it into the multiplied seed makes neighbouring seeds and
    // steps give unrelated values; r % 1000 picks the kind of command, and the bits from 20 up
    // give its argument.
    const uint64_t r = Mix(seed * 0x100000001B3ull ^ Mix(step));
    const uint32_t pick = uint32_t(r % 1000);
    const uint32_t arg = uint32_t(r >> 20);
    static const char* const bezel[] = {"left", "right", "knob", "+", "-", "+", "-", "knob"};
    // The table lists knob, + and - twice each, so of the 620 bezel picks in 1000, left and right
    // get an eighth each and knob, + and - a quarter each.
    if (pick < 620) return bezel[arg % 8];
    if (pick < 700) return "frames " + std::to_string(1 + arg % 3);
    if (pick < 780) return "ticks " + std::to_string(1 + arg % 12);
    if (pick < 785) return "clock " + std::to_string(1 + arg % 3);
    if (pick < 840) {
        // Edges and the middle of the airspeed range, where the limits sit.
        const uint32_t v = arg % 4 == 0 ? (arg >> 2) % 2 * 4096 : (arg >> 2) % 4097;
        return "asi " + std::to_string(v);
    }
    if (pick < 870) return "alt " + std::to_string(arg % 65536);
    if (pick < 900) return "vsi " + std::to_string(int(arg % 12001) - 6000);
    if (pick < 910) return arg % 2 ? "sensor on" : "sensor off";
    // Power off and on are rare, 2 and 3 in 1000, so most steps run with the instrument on; picks
    // from 915 up fall back to bezel events.
    if (pick < 912) return "off";
    if (pick < 915) return "on";
    return bezel[arg % 8];
}

std::string CheckInvariants(bool settled) {
    for (int i = 0; i < ScreenWidth * ScreenHeight; ++i)
        if (Instrument.FrameBuffer[i] >= PaletteSize)
            return Fail("colour index outside the palette", Instrument.FrameBuffer[i]);

    const SettingsRecord& s = Instrument.Settings;
    if (!(Within(s.Vs0, 10, 500) && s.Vs0 <= s.Vs1 && s.Vs1 <= s.Vfe && s.Vfe <= s.Vno &&
          s.Vno <= s.Vne && s.Vne <= 500))
        return "V-speeds out of order: Vs0 " + std::to_string(s.Vs0) + " Vs1 " +
               std::to_string(s.Vs1) + " Vfe " + std::to_string(s.Vfe) + " Vno " +
               std::to_string(s.Vno) + " Vne " + std::to_string(s.Vne);
    // Each field must lie in lo..hi and be a multiple of step; step 1 allows every value, so only
    // the fields stepping by 10 or 100 are constrained further, and a BacklightLevel of 15 fails.
    const struct {
        const char* name;
        long value, lo, hi, step;
    } fields[] = {
        {"BacklightMode", s.BacklightMode, 0, 1, 1},
        {"BacklightLevel", s.BacklightLevel, 10, 100, 10},
        {"BacklightThreshold", s.BacklightThreshold, 100, 4000, 100},
        {"BacklightDim", s.BacklightDim, 10, 100, 10},
        {"BacklightBright", s.BacklightBright, 10, 100, 10},
        {"SecurityEnabled", s.SecurityEnabled, 0, 1, 1},
        {"SecurityCode", s.SecurityCode, 0, 9999, 1},
        {"AltitudeUnit", s.AltitudeUnit, 0, 1, 1},
        {"PressureUnit", s.PressureUnit, 0, 1, 1},
        {"SerialOut", s.SerialOut, 0, 1, 1},
        {"SerialProtocol", s.SerialProtocol, 0, 5, 1},
        {"AltitudeResolution", s.AltitudeResolution, 0, 4, 1},
        {"BaroSetting", long(s.BaroSetting), 940251, 1080249, 1},
        {"AltitudePosition", s.AltitudePosition, 0, 1, 1},
        {"VsiDisplay", s.VsiDisplay, 0, 1, 1},
        {"VsiUnit", s.VsiUnit, 0, 1, 1},
        {"VsiScale", s.VsiScale, 0, 2, 1},
        {"AsiUnit", s.AsiUnit, 0, 2, 1},
        {"AsiFilter", s.AsiFilter, 0, 2, 1},
        {"VneAlarm", s.VneAlarm, 0, 1, 1},
        {"VsAlarm", s.VsAlarm, 0, 1, 1},
        {"TimerMode", s.TimerMode, 0, 1, 1},
        {"TakeoffSpeed", s.TakeoffSpeed, 0, 500, 1},
        {"AltitudeCal", Instrument.Calibration.AltitudeCal, -125, 125, 1},
        {"AsiCal", Instrument.Calibration.AsiCal, 50, 150, 1},
        {"AsiZero", Instrument.Calibration.AsiZero, 0, 4096, 1},
        {"VsiCal", Instrument.Calibration.VsiCal, 50, 150, 1},
        {"HomePage", Instrument.HomePage, 0, 2, 1},
        {"PendingEvent", Instrument.PendingEvent, 0, 5, 1},
        {"FlightTimer.Seconds", Instrument.FlightTimer.Seconds, 0, 59, 1},
        {"FlightTimer.Minutes", Instrument.FlightTimer.Minutes, 0, 59, 1},
        {"FlightTimer.Hours", Instrument.FlightTimer.Hours, 0, 99, 1},
        {"FlightTimer.LandingCountdown", Instrument.FlightTimer.LandingCountdown, 0, 30, 1},
        {"FlightTimer.Running", Instrument.FlightTimer.Running, 0, 1, 1},
        {"BlinkPhase", Instrument.BlinkPhase, 0, 1, 1},
        {"MenuState.EditMode", Instrument.MenuState.EditMode, 0, 1, 1},
    };
    for (const auto& f : fields)
        if (!Within(f.value, f.lo, f.hi) || f.value % f.step != 0)
            return Fail((std::string(f.name) + " outside its range").c_str(), f.value);
    if (Instrument.MenuState.EditStep != 1 && Instrument.MenuState.EditStep != 10 &&
        Instrument.MenuState.EditStep != 100 && Instrument.MenuState.EditStep != 1000)
        return Fail("EditStep not a step", Instrument.MenuState.EditStep);
    // Any bit set in AlarmAcknowledged but clear in AlarmActive fails, so an acknowledgement may
    // not outlive its alarm.
    if (Instrument.AlarmAcknowledged & ~Instrument.AlarmActive)
        return Fail("an alarm acknowledged that is not active", long(Instrument.AlarmAcknowledged));

    if (Instrument.CurrentScreen >= ScreenCount)
        return Fail("the current screen is not a screen", Instrument.CurrentScreen);
    if (Instrument.ReturnScreen >= ScreenCount)
        return Fail("the return screen is not a screen", Instrument.ReturnScreen);

    // Cursor and TopRow are only checked when the current screen has a list; a length of 0 skips
    // them.
    const int length = ListLength(Instrument);
    if (length > 0) {
        if (Instrument.MenuState.Cursor >= length)
            return Fail("Cursor past the end of the list", Instrument.MenuState.Cursor);
        // The code screens keep the digit index in Cursor and never look at TopRow.
        const bool codeScreen =
            CurrentScreenRoutine() == MenuCodeScreen || CurrentScreenRoutine() == SetupCodeScreen ||
            CurrentScreenRoutine() == NewCodeScreen || CurrentScreenRoutine() == ConfirmCodeScreen;
        const bool mainMenu = CurrentScreenRoutine() == MainMenuScreen; // one entry at a time
        if (!codeScreen && !mainMenu) {
            // A list computes TopRow at the start of its frame, so right after a frame that
            // moved the cursor it may still show the old window; after a quiet frame it shows
            // the cursor's entry.
            const int lastTop = length > 5 ? length - 5 : 0;
            if (Instrument.MenuState.TopRow > lastTop)
                return Fail("TopRow past the last window of the list", Instrument.MenuState.TopRow);
            // The settled window ends at the cursor's entry: cursor 7 gives top 3, and any cursor
            // up to 4 gives 0.
            const int top = Instrument.MenuState.Cursor >= 5 ? Instrument.MenuState.Cursor - 4 : 0;
            if (settled && Instrument.MenuState.TopRow != top)
                return Fail("TopRow does not show the cursor's entry", Instrument.MenuState.TopRow);
        }
    }
    for (uint8_t d : Instrument.CodeDigits)
        if (d > 9) return Fail("code digit above 9", d);
    if (CurrentScreenRoutine() == TestAltitudeScreen) {
        bool inSequence = false;
        for (int32_t v : TestAltitudeSequence) inSequence |= v == Instrument.TestAltitude;
        if (!inSequence)
            return Fail("test altitude not one of the sequence", Instrument.TestAltitude);
    }
    // strnlen stops at the buffer's size, so a line with no terminator reads as the full buffer
    // length instead of running past it.
    const size_t serialLength = strnlen(Instrument.SerialLine, sizeof Instrument.SerialLine);
    if (serialLength > 30)
        return Fail("serial sentence longer than 30 characters", long(serialLength));
    return {};
}

namespace {

// Every state the instrument reaches can be saved and loaded again, so that a recording can
// begin at any step: empty when a snapshot of it would load, else why not.
std::string SnapshotRefusal() {
    // The state is copied into a buffer of InstrumentSize bytes and InstrumentFits judges that
    // copy, writing its reason into the 160-byte message.
    std::vector<uint8_t> copy(InstrumentSize());
    CopyInstrument(copy.data());
    char message[160];
    if (InstrumentFits(copy.data(), message, sizeof message)) return {};
    return std::string("a snapshot of this state would be refused: ") + message;
}

} // namespace

WalkResult RunWalk(uint64_t seed, uint64_t steps) {
    WalkResult result;
    HeadlessSession session;
    std::string error;
    // The walk always starts by powering on, matching the "on" line that the reproduction script
    // begins with.
    HeadlessCommand(session, "on", error);
    // Indexed by CurrentScreen; a screen number out of range is not counted here and is reported
    // by CheckInvariants.
    bool visited[ScreenCount] = {};
    for (uint64_t step = 0; step < steps; ++step) {
        const std::string command = WalkCommand(seed, step);
        // Steps is set before the step runs, so on a failure it counts the failing step.
        result.Steps = step + 1;
        std::string broken;
        // A command the driver rejects ends the walk just like a broken invariant.
        if (!HeadlessCommand(session, command, error))
            broken = "driver refused it: " + error;
        else {
            // A step that ran frames without a bezel event leaves every list settled.
            const bool settled = session.Running && (command.rfind("frames", 0) == 0 ||
                                                     command.rfind("ticks", 0) == 0);
            // Only frames and ticks commands on a running session count as settled; after any
            // other step TopRow is checked only against the last window.
            broken = CheckInvariants(settled);
            // A sample of the steps: the check reads the whole state.
            if (broken.empty() && step % 16 == 0) broken = SnapshotRefusal();
            // The screen is recorded even on a step that broke an invariant, so ScreensVisited may
            // include the failing step's screen.
            const int screen = Instrument.CurrentScreen;
            if (screen < ScreenCount && !visited[screen]) {
                visited[screen] = true;
                ++result.ScreensVisited;
            }
        }
        if (!broken.empty()) {
            result.Ok = false;
            // The failure names the zero-based step and the screen the instrument is on after it.
            result.Failure = "step " + std::to_string(step) + " ('" + command + "', now on " +
                             ScreenRoutineName(CurrentScreenRoutine()) + "): " + broken;
            break;
        }
    }
    return result;
}
