#include "frontends/common/input_recorder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "frontends/common/expectation.h"
#include "frontends/common/output_file.h"
#include "frontends/common/script.h"
#include "frontends/common/snapshot.h"

namespace {

std::string Line(ScriptOp op, long value, InputEvent event = EvNone) {
    ScriptCommand command;
    command.Op = op;
    command.Value = value;
    command.Event = event;
    return ScriptLine(command);
}

// A "state" line: the instrument's whole state now, inline.
std::string StateLine() {
    ScriptCommand state;
    state.Op = ScriptOp::State;
    state.Path = SnapshotText(SaveSnapshot());
    return ScriptLine(state);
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

void InputRecorder::Fresh() {
    EverOn = Running = false;
    AltitudeFeet = VsiFeetPerMinute = AsiReading = 0;
    SensorChecked = true;
    ClockPhase = 0;
    Write(Line(ScriptOp::Fresh, 0));
}

void InputRecorder::StateLoaded() {
    EverOn = true;
    if (File >= 0) Write(StateLine());
}

void InputRecorder::ExpectThisScreen() {
    if (!Recording()) return;
    for (const std::string& line : ExpectThisScreenLines()) Write(line);
}

void InputRecorder::Tick() {
    ClockPhase = (ClockPhase + 1) % ClockCycleTicks;
    if (!Recording()) return;
    if (PendingFrames > 0) FlushRuns();
    ++PendingTicks;
    // Ten times a second is often enough to keep the file current should the program die.
    WriteOut();
}

bool InputRecorder::Start(const std::string& path, std::string& error) {
    std::string ignored;
    Stop(ignored);
    Failure.clear();
    // Written in place as it goes, so that it survives the program; the name is taken as every
    // file the user names is (links followed, a read-only file refused).
    std::string target, reason;
    if (ResolveOutputTarget(path, target, reason)) {
        File = open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (File < 0) reason = strerror(errno);
    }
    if (File < 0) {
        error = "cannot write '" + path + "': " + reason;
        return false;
    }
    Path = path;
    Begin();
    return true;
}

void InputRecorder::StartInMemory() {
    std::string ignored;
    Stop(ignored);
    Failure.clear();
    InMemory = true;
    Written.clear();
    Begin();
}

std::string InputRecorder::TakeWritten() {
    std::string taken;
    taken.swap(Written);
    return taken;
}

void InputRecorder::Begin() {
    Gathered.clear();
    Kept = LinesKept = TicksKept = 0;
    Gathered += "# Inputs recorded in the Tovek KDR-7 Simulator; replay with: kdr7-headless FILE\n";
    Write(Line(ScriptOp::Alt, AltitudeFeet));
    Write(Line(ScriptOp::Vsi, VsiFeetPerMinute));
    Write(Line(ScriptOp::Asi, AsiReading));
    Write(Line(ScriptOp::Sensor, SensorChecked ? 1 : 0));
    if (!EverOn) {
        // A fresh driver starts where the window's clock started; the ticks since then set the
        // blink phase and the tick counter alike.
        if (ClockPhase > 0) Write(Line(ScriptOp::Clock, long(ClockPhase)));
    } else {
        // Begun after the instrument had run: the state it had reached (settings, pages, menu
        // positions, the airspeed filter, the clock's phase) starts the file, so that the
        // replay goes on exactly from there.
        Gathered += "# Begun while the instrument had already run: its state at that moment.\n";
        // On or off as the window is, whatever the replaying driver did before.
        Write(Line(Running ? ScriptOp::On : ScriptOp::Off, 0));
        Write(StateLine());
    }
}

bool InputRecorder::Stop(std::string& error) {
    if (InMemory) {
        FlushRuns();
        WriteOut();
        InMemory = false;
        return true;
    }
    if (File < 0) return true;
    FlushRuns();
    bool written = WriteOut();
    if (written) {
        const bool closed = close(File) == 0;
        const int error = errno;
        File = -1; // closed either way
        if (!closed) {
            written = false;
            CutShort(error);
        }
    }
    if (written) return true;
    error = TakeFailure();
    return false;
}

std::string InputRecorder::TakeFailure() {
    std::string failure;
    failure.swap(Failure);
    return failure;
}

void InputRecorder::Write(const std::string& line) {
    if (!Recording()) return;
    FlushRuns();
    Gathered += line;
    Gathered += '\n';
}

// Runs of frames and of clock ticks are written as one line each, split where a line would
// count more than the script language allows.
void InputRecorder::FlushRuns() {
    if (!Recording()) return;
    for (ScriptOp op : {ScriptOp::Clock, ScriptOp::Frames}) {
        uint64_t& run = op == ScriptOp::Clock ? PendingTicks : PendingFrames;
        while (run > 0) {
            const uint64_t part = run < uint64_t(ScriptMaxCount) ? run : uint64_t(ScriptMaxCount);
            Gathered += Line(op, long(part));
            Gathered += '\n';
            run -= part;
        }
    }
}

// The file grows only by whole lines: should a write stop part way through one (a full disk, a
// file size limit), the part is taken off again.
bool InputRecorder::WriteOut() {
    if (InMemory) {
        Written += Gathered;
        Gathered.clear();
        return true;
    }
    if (File < 0) return false;
    size_t done = 0;
    int error = 0;
    while (done < Gathered.size()) {
        const ssize_t wrote = write(File, Gathered.data() + done, Gathered.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            error = wrote < 0 ? errno : ENOSPC;
            break;
        }
        done += size_t(wrote);
    }
    // What reached the file up to its last whole line is kept.
    size_t keep = done;
    if (error != 0) {
        const size_t lastEnd = done == 0 ? std::string::npos : Gathered.rfind('\n', done - 1);
        keep = lastEnd == std::string::npos ? 0 : lastEnd + 1;
    }
    for (size_t at = 0; at < keep;) {
        const size_t end = Gathered.find('\n', at);
        if (Gathered.compare(at, 6, "clock ") == 0)
            TicksKept += strtoull(&Gathered[at + 6], nullptr, 10);
        ++LinesKept;
        at = end + 1;
    }
    Kept += keep;
    Gathered.erase(0, keep);
    if (error == 0) return true;
    if (ftruncate(File, off_t(Kept)) != 0) {
        // A device or pipe cannot be cut back; a regular file always can.
    }
    CutShort(error);
    return false;
}

void InputRecorder::CutShort(int error) {
    if (File >= 0) close(File);
    File = -1;
    Gathered.clear();
    PendingFrames = PendingTicks = 0;
    const uint64_t tenths = TicksKept % 10;
    Failure = "cannot write '" + Path + "': " + strerror(error) +
              ". The recording was cut short: it ends on its last complete line, line " +
              std::to_string(LinesKept) + ", " + std::to_string(TicksKept / 10) + "." +
              std::to_string(tenths) + " s into the recording, and replays up to there.";
}
