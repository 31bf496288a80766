#include "shell/input_recorder.h"

#include <cerrno>
#include <cstring>

#include "output_file.h"
#include "tools/headless/script.h"

namespace {

// The blink counter runs through 11 values and flips the phase (22 ticks a cycle); the tick
// counter through 20. Untouched by a run loop, the clock repeats every 220 ticks.
constexpr uint32_t ClockCycle = 220;

std::string Line(ScriptOp op, long value, InputEvent event = EvNone) {
    ScriptCommand command;
    command.Op = op;
    command.Value = value;
    command.Event = event;
    return ScriptLine(command);
}

} // namespace

InputRecorder::~InputRecorder() {
    std::string ignored;
    Stop(ignored);
}

void InputRecorder::PowerOn() {
    EverOn = true;
    Running = true;
    Write(Line(ScriptOp::On, 0));
}

void InputRecorder::PowerOff() {
    Running = false;
    Write(Line(ScriptOp::Off, 0));
}

void InputRecorder::Latch(InputEvent event) {
    // Written even when a pending event will drop it: replayed, it is dropped the same way.
    Write(Line(ScriptOp::Latch, 0, event));
}

void InputRecorder::Altitude(int32_t feet) {
    AltitudeFeet = feet;
    Write(Line(ScriptOp::Alt, feet));
}

void InputRecorder::VerticalSpeed(int32_t feetPerMinute) {
    VsiFeetPerMinute = feetPerMinute;
    Write(Line(ScriptOp::Vsi, feetPerMinute));
}

void InputRecorder::AirspeedReading(int32_t reading) {
    AsiReading = reading;
    Write(Line(ScriptOp::Asi, reading));
}

void InputRecorder::AltitudeSensor(bool checked) {
    SensorChecked = checked;
    Write(Line(ScriptOp::Sensor, checked ? 1 : 0));
}

void InputRecorder::Tick() {
    ClockPhase = (ClockPhase + 1) % ClockCycle;
    if (!File) return;
    if (PendingFrames > 0) FlushRuns();
    ++PendingTicks;
    // Ten times a second is often enough to keep the file current should the program die.
    fflush(File);
    CheckStream();
}

bool InputRecorder::Start(const std::string& path, std::string& error) {
    std::string ignored;
    Stop(ignored);
    Failure.clear();
    // Written in place as it goes, so that it survives the program; the name is taken as every
    // file the user names is (links followed, a read-only file refused).
    std::string target, reason;
    if (ResolveOutputTarget(path, target, reason) && !(File = fopen(target.c_str(), "w")))
        reason = strerror(errno);
    if (!File) {
        error = "cannot write '" + path + "': " + reason;
        return false;
    }
    Path = path;
    fputs("# Inputs recorded in the Tovek KDR-7 Simulator; replay with: kdr7-headless FILE\n",
          File);
    Write(Line(ScriptOp::Alt, AltitudeFeet));
    Write(Line(ScriptOp::Vsi, VsiFeetPerMinute));
    Write(Line(ScriptOp::Asi, AsiReading));
    Write(Line(ScriptOp::Sensor, SensorChecked ? 1 : 0));
    if (!EverOn) {
        // A fresh driver starts where the window's clock started; the ticks since then set the
        // blink phase and the tick counter alike.
        if (ClockPhase > 0) Write(Line(ScriptOp::Clock, long(ClockPhase)));
    } else {
        fputs("# Begun after the instrument had run: settings, pages, menu positions, the\n"
              "# airspeed filter and the clock phase of that run are not part of this file.\n",
              File);
        if (Running) Write(Line(ScriptOp::On, 0));
    }
    CheckStream();
    if (File) return true;
    error = TakeFailure();
    return false;
}

bool InputRecorder::Stop(std::string& error) {
    if (!File) return true;
    FlushRuns();
    const bool written = !ferror(File);
    const bool closed = fclose(File) == 0;
    File = nullptr;
    if (written && closed) return true;
    error = "cannot write '" + Path + "' completely";
    return false;
}

std::string InputRecorder::TakeFailure() {
    std::string failure;
    failure.swap(Failure);
    return failure;
}

void InputRecorder::Write(const std::string& line) {
    if (!File) return;
    FlushRuns();
    fputs(line.c_str(), File);
    fputc('\n', File);
}

// Runs of frames and of clock ticks are written as one line each, split where a line would
// count more than the script language allows.
void InputRecorder::FlushRuns() {
    if (!File) return;
    for (ScriptOp op : {ScriptOp::Clock, ScriptOp::Frames}) {
        uint64_t& run = op == ScriptOp::Clock ? PendingTicks : PendingFrames;
        while (run > 0) {
            const uint64_t part = run < uint64_t(ScriptMaxCount) ? run : uint64_t(ScriptMaxCount);
            fputs(Line(op, long(part)).c_str(), File);
            fputc('\n', File);
            run -= part;
        }
    }
}

void InputRecorder::CheckStream() {
    if (!File || !ferror(File)) return;
    fclose(File);
    File = nullptr;
    PendingFrames = PendingTicks = 0;
    Failure = "cannot write '" + Path + "': the recording has stopped";
}
