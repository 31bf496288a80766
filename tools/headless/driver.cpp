/*
 * Runs a script against the instrument core. HeadlessScript reads the script line by line and
 * hands each line to HeadlessCommand, which parses it with ParseScriptLine and then acts on the
 * result. Frames run through HeadlessFrame, which passes the session to the core as the hooks'
 * context, so the lamp colour, the sensor check box and the Communications lines all live in
 * HeadlessSession. Output files go under the session's BaseDir unless the path is absolute. The
 * first line that fails stops the run, and its line number is put in front of the message.
 */
#include "driver.h"

#include <fstream>

#include "png.h"
#include "script.h"

// The ranges in the text come from the same limits ParseScriptLine checks, so the help text always
// matches what the parser accepts.
std::string HeadlessUsage() {
    const auto range = [](long lo, long hi) {
        return std::to_string(lo) + ".." + std::to_string(hi);
    };
    return "Script commands, one a line ('#' starts a comment):\n"
           "  on | off                 power the instrument on (defaults) or off\n"
           "  left | right | knob | + | -   bezel input, latched only while none is pending,\n"
           "                           then one frame (the frame that handles it)\n"
           "  latch left|right|knob|+|-   the bezel input latched without a frame (as the window\n"
           "                           latches a click between two frames)\n"
           "  asi N | alt N | vsi N    sensor scroll bars: " +
           range(AirspeedReadingMin, AirspeedReadingMax) + ", " + range(AltitudeMin, AltitudeMax) +
           ", " + range(VerticalSpeedMin, VerticalSpeedMax) +
           "\n"
           "  sensor on | sensor off   the \"Altitude Sensor\" check box\n"
           "  frames N                 run N frames\n"
           "  ticks N                  N clock ticks of 100 ms, each followed by one frame\n"
           "  clock N                  N clock ticks without frames (a loop that falls behind)\n"
           "  scale N                  pixels per display pixel in later shots (1..16)\n"
           "  shot FILE.png            write the display as it is now\n"
           "  comms FILE.txt           write the Communications lines, one a line\n";
}

namespace {

// These three hooks cast the context back to the HeadlessSession that HeadlessFrame passes in, so
// they may only be used with that pointer.
void SetLamp(void* context, uint32_t rgb) {
    static_cast<HeadlessSession*>(context)->Lamp = rgb;
}

uint8_t SensorChecked(void* context) {
    return static_cast<HeadlessSession*>(context)->AltitudeSensorChecked ? 1 : 0;
}

void AddLine(void* context, const char* line) {
    static_cast<HeadlessSession*>(context)->Comms.emplace_back(line);
}

// Empty names and absolute paths are returned unchanged; any other name is joined to BaseDir, e.g.
// BaseDir "out" with "a.png" gives "out/a.png".
std::string OutputPath(const HeadlessSession& session, const std::string& name) {
    return name.empty() || name[0] == '/' ? name : session.BaseDir + "/" + name;
}

} // namespace

void HeadlessFrame(HeadlessSession& session) {
    // While the instrument is off no frame runs, so a bezel command only latches its event and
    // ticks only advance the clock.
    if (!session.Running) return;
    const FrameHooks hooks = {&session, SetLamp, SensorChecked, AddLine};
    RunFrameSteps(hooks);
}

bool HeadlessCommand(HeadlessSession& session, const std::string& line, std::string& error) {
    ScriptCommand command;
    // A line that does not parse returns before the switch, so the session and the core are left
    // untouched.
    if (!ParseScriptLine(line, command, error)) return false;
    switch (command.Op) {
    case ScriptOp::Nothing:
        break;
    case ScriptOp::On:
        PowerOnSequence();
        session.Running = true;
        break;
    case ScriptOp::Off:
        RequestPowerOff();
        session.Running = false;
        break;
    case ScriptOp::Bezel:
        // The event is latched before the frame so that this same frame handles it; Latch below
        // leaves it for whichever command runs the next frame.
        LatchEvent(command.Event);
        HeadlessFrame(session);
        break;
    case ScriptOp::Latch:
        LatchEvent(command.Event);
        break;
    case ScriptOp::Asi:
        SetAirspeedReading(int32_t(command.Value));
        break;
    case ScriptOp::Alt:
        SetAltitude(int32_t(command.Value));
        break;
    case ScriptOp::Vsi:
        SetVerticalSpeed(int32_t(command.Value));
        break;
    case ScriptOp::Sensor:
        session.AltitudeSensorChecked = command.Value != 0;
        break;
    case ScriptOp::Frames:
    case ScriptOp::Ticks:
    case ScriptOp::Clock:
        // One loop serves all three commands: clock only ticks, frames only runs frames, and ticks
        // does both, with the tick first. For example, "ticks 2" gives tick, frame, tick, frame.
        // Value is never negative, because the parser only accepts 0..ScriptMaxCount.
        for (long i = 0; i < command.Value; ++i) {
            if (command.Op != ScriptOp::Frames) TimerTick();
            if (command.Op != ScriptOp::Clock) HeadlessFrame(session);
        }
        break;
    case ScriptOp::Scale:
        // The parser keeps this between 1 and 16; the new scale applies only to later shots.
        session.Scale = int(command.Value);
        break;
    case ScriptOp::Shot:
        if (!WriteFramePng(OutputPath(session, command.Path), session.Scale)) {
            error = "cannot write '" + OutputPath(session, command.Path) + "'";
            return false;
        }
        break;
    case ScriptOp::Comms: {
        // Binary mode writes each line's bytes unchanged, joined by '\n'. The stream is checked
        // after writing, so a file that cannot be opened and a write that fails give the same
        // error.
        std::ofstream out(OutputPath(session, command.Path), std::ios::binary);
        for (const std::string& l : session.Comms) out << l << '\n';
        if (!out) {
            error = "cannot write '" + OutputPath(session, command.Path) + "'";
            return false;
        }
        break;
    }
    }
    return true;
}

bool HeadlessScript(HeadlessSession& session, std::istream& script, std::string& error) {
    std::string line;
    // Numbering starts at 1 and counts blank and comment lines too, so N in "line N:" matches the
    // line's place in the script.
    for (int number = 1; std::getline(script, line); ++number) {
        // A trailing '\r' is dropped so that scripts with CRLF line endings parse the same as
        // those with LF.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string message;
        if (!HeadlessCommand(session, line, message)) {
            error = "line " + std::to_string(number) + ": " + message;
            return false;
        }
    }
    return true;
}
