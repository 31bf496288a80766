/*
 * Runs the instrument core from a script, with a HeadlessSession standing in for the window: the
 * frame hooks send the lamp colour, the check box and the Communications lines into the session,
 * and commands run frames, clock ticks, inputs, file writes and expectations. HeadlessScript reads
 * one line at a time into a fixed buffer, parses it and hands it to HeadlessRun, which dispatches
 * on the op. Frames go through HeadlessFrame, which also adds the recording's pictures; a picture
 * that cannot be written is left in RecordingFailure for the command that ran the frame to report.
 * StepsLeft is shared by frames and bare clock ticks, so one budget bounds both.
 */
#include "frontends/headless/driver.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <unistd.h>

#include "frontends/common/display_png.h"
#include "frontends/common/expectation.h"
#include "frontends/common/output_file.h"
#include "frontends/common/script.h"
#include "frontends/common/snapshot.h"

// The build fails if the script's limit on a shot's or a recording's scale ever differs from the
// limit of the writer it is handed to.
static_assert(ScriptMaxShotScale == DisplayPngMaxScale, "a shot takes every scale a picture can");
static_assert(ScriptMaxGifScale == DisplayGifMaxScale, "a recording takes every scale it can");

namespace {

// A frame driven by a clock tick stands for 100 ms; each picture of a recording is shown as long,
// so a recording of a picture every N frames plays N times faster than the instrument's clock.
constexpr int GifPictureCentiseconds = 10;

constexpr size_t PathQuoteLength = 200; // of a path in a message: enough to recognise it

// Frame hook: the context is the session that HeadlessFrame puts first in FrameHooks, so the
// core's lamp colour lands in the session.
void SetLamp(void* context, uint32_t rgb) {
    static_cast<HeadlessSession*>(context)->Lamp = rgb;
}

// Frame hook reporting the session's check box to the core as 1 or 0.
uint8_t SensorChecked(void* context) {
    return static_cast<HeadlessSession*>(context)->AltitudeSensorChecked ? 1 : 0;
}

void AddLine(void* context, const char* line) {
    std::vector<std::string>& comms = static_cast<HeadlessSession*>(context)->Comms;
    // Trims in batches so each line costs little on average: if CommsHistoryLines were 50, the
    // 101st line would first drop the oldest 50, leaving 51. Readers therefore take only the last
    // CommsHistoryLines.
    if (comms.size() == 2 * CommsHistoryLines)
        comms.erase(comms.begin(), comms.begin() + CommsHistoryLines);
    comms.emplace_back(line);
}

// With OutputsInBaseDirOnly, every '/' becomes '_', so "../x" becomes ".._x" and "/etc/x" becomes
// "_etc_x". Names that would be the directory itself or its parent ("", ".", "..") get a leading
// '_'. Otherwise an absolute name is used as given and a relative one goes under BaseDir.
std::string OutputPath(const HeadlessSession& session, std::string name) {
    if (session.OutputsInBaseDirOnly) {
        for (char& c : name)
            if (c == '/') c = '_';
        if (name.empty() || name == "." || name == "..") name = "_" + name;
    } else if (!name.empty() && name[0] == '/') {
        return name;
    }
    return session.BaseDir + "/" + name;
}

// The path is quoted and shortened to PathQuoteLength, so a very long name cannot swamp the
// message.
std::string CannotWrite(const std::string& path, const std::string& reason) {
    return "cannot write " + QuotedForMessage(path, PathQuoteLength) + ": " + reason;
}

// False with the message once a frame could not write its picture of the recording.
bool RecordingWritten(HeadlessSession& session, std::string& error) {
    if (session.RecordingFailure.empty()) return true;
    // The swap moves the message into error without copying it. The clear is needed because the
    // swap left error's old contents in RecordingFailure, and later frames must start with it
    // empty.
    error.swap(session.RecordingFailure);
    session.RecordingFailure.clear();
    return false;
}

bool WriteComms(const HeadlessSession& session, const std::string& path, std::string& error) {
    std::string text;
    // Comms may hold up to twice CommsHistoryLines, so only the newest CommsHistoryLines are
    // written, each ending in '\n'. No lines gives an empty file.
    const size_t kept = std::min(session.Comms.size(), CommsHistoryLines);
    // The count is made signed for iterator arithmetic; starting kept lines before the end selects
    // the newest ones in order.
    for (auto line = session.Comms.end() - long(kept); line != session.Comms.end(); ++line)
        text += *line + '\n';
    std::string reason;
    if (WriteWholeFile(path, text.data(), text.size(), reason)) return true;
    error = CannotWrite(path, reason);
    return false;
}

bool WriteTexts(const std::string& path, std::string& error) {
    const std::string text = DisplayTextLines();
    std::string reason;
    if (WriteWholeFile(path, text.data(), text.size(), reason)) return true;
    error = CannotWrite(path, reason);
    return false;
}

// A failed expectation goes into the session's failures, with a picture of the display beside
// the script.
void CheckExpectation(HeadlessSession& session, const Expectation& expect) {
    // CommsCount is capped to what the box would show. LastComms stays unset while there are no
    // lines.
    ExpectationContext context;
    context.Lamp = session.Lamp;
    context.CommsCount = std::min(session.Comms.size(), CommsHistoryLines);
    if (!session.Comms.empty()) context.LastComms = &session.Comms.back();
    std::string failure = FailedExpectation(expect, context);
    if (failure.empty()) return;
    // Past HeadlessFailuresKept a failure is only counted, with no message and no picture, so
    // memory and files stay bounded.
    if (session.Failures.size() == HeadlessFailuresKept) {
        ++session.FailuresLeftOut;
        return;
    }
    // The picture is named by the script line, e.g. "flight.line-12.png". A picture that cannot be
    // written is noted in the failure's text and does not stop the script.
    if (!session.FailurePictures.empty()) {
        const std::string path =
            session.FailurePictures + ".line-" + std::to_string(session.Line) + ".png";
        std::string reason;
        failure += WriteDisplayPng(path, session.Scale, reason)
                       ? " (picture: " + QuotedForMessage(path, PathQuoteLength) + ")"
                       : " (" + CannotWrite(path, reason) + ")";
    }
    session.Failures.push_back(ScriptLineMessage(session.Line, failure));
}

bool WriteShot(const HeadlessSession& session, const std::string& path, std::string& error) {
    std::string reason;
    if (WriteDisplayPng(path, session.Scale, reason)) return true;
    error = CannotWrite(path, reason);
    return false;
}

} // namespace

// The limits in the text are built from the same constants the commands use, so the text follows
// any change to them.
std::string HeadlessUsage() {
    const auto range = [](long lo, long hi) {
        return std::to_string(lo) + ".." + std::to_string(hi);
    };
    return "Script commands, one a line ('#' starts a comment, also after a command):\n"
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
           "  frames N                 run N frames (0.." +
           std::to_string(ScriptMaxCount) +
           ")\n"
           "  ticks N                  N clock ticks of 100 ms, each followed by one frame\n"
           "  clock N                  N clock ticks without frames (a loop that falls behind)\n"
           "  scale N                  pixels per display pixel in later shots (1.." +
           std::to_string(ScriptMaxShotScale) +
           ", 4 at first)\n"
           "  shot FILE.png            write the display as it is now\n"
           "  comms FILE.txt           write the Communications lines, one a line: the last " +
           std::to_string(CommsHistoryLines) +
           ",\n"
           "                           as many as the window's box keeps\n"
           "  record FILE.gif EVERY SCALE   start an animated GIF of the display: a picture after\n"
           "                           every EVERY frames (1.." +
           std::to_string(ScriptMaxRecordEvery) + "), SCALE pixels per display pixel (1.." +
           std::to_string(ScriptMaxGifScale) +
           "),\n"
           "                           each shown for 100 ms (a frame of 'ticks' is 100 ms, so\n"
           "                           the GIF plays EVERY times faster than the clock)\n"
           "  stop                     finish the GIF (the end of the script finishes it too)\n"
           "  fresh                    a fresh instrument, as a newly started program has it:\n"
           "                           off, the check box ticked, the sensors at 0\n"
           "  save FILE                write a snapshot of the instrument's whole state\n"
           "  load FILE                load a snapshot, checked first (a bad one stops the\n"
           "                           script, the instrument unchanged); while on, the\n"
           "                           instrument carries on from it; while off, the display\n"
           "                           shows its frame until 'on', which powers up as always\n"
           "  state TEXT               load a snapshot written as base64 text (how a recording\n"
           "                           begun while the instrument ran starts)\n"
           "  text FILE.txt            write the display's texts in reading order, one a line:\n"
           "                           X Y FONT COLOUR TEXT (top left of the text's box, the\n"
           "                           font's size, the palette index, the text to the end)\n"
           "Expectations: a failed one names its line, says what was expected and what was\n"
           "there, writes the display as SCRIPT-NAME.line-N.png beside the script, and the run\n"
           "goes on; the exit status is then 1. TEXT is in double quotes, with \\\" \\\\ and "
           "\\xNN.\n"
           "  expect screen NAME       the current screen routine (the one the next frame runs)\n"
           "  expect text \"TEXT\" [at X Y] [selected]   shown on the display (pieces drawn edge\n"
           "                           to edge on one row read as one); its box's top left at\n"
           "                           X Y; in the selection colour (red)\n"
           "  expect comms \"LINE\"      the last Communications line (its closing CR left off)\n"
           "  expect comms count N     the lines in the Communications box (0.." +
           std::to_string(CommsHistoryLines) +
           ")\n"
           "  expect lamp red|maroon   the alarm lamp\n"
           "  expect pixel X Y COLOUR  a display pixel: a palette index or #RRGGBB\n"
           "  expect timer \"H:MM\"     the flight timer as the TIMERS page shows it\n"
           "Relative file names are taken from OUTPUT-DIR. Files are written beside their name "
           "and\n"
           "renamed into place when complete; a file that cannot be written stops the script.\n";
}

void HeadlessFrame(HeadlessSession& session) {
    // While off or out of steps, no frame is run and no step is spent.
    if (!session.Running || session.StepsLeft == 0) return;
    --session.StepsLeft;
    const FrameHooks hooks = {&session, SetLamp, SensorChecked, AddLine};
    RunFrameSteps(hooks);
    // The counter advances only while recording. With RecordEvery 3, pictures follow frames 3, 6
    // and 9. A failed picture does not undo the frame; its message waits in RecordingFailure.
    if (session.Recording.IsRecording() && ++session.FramesSincePicture >= session.RecordEvery) {
        session.FramesSincePicture = 0;
        std::string reason;
        if (!session.Recording.Add(GifPictureCentiseconds, reason))
            session.RecordingFailure = CannotWrite(session.RecordingPath, reason);
    }
}

bool HeadlessStartRecording(HeadlessSession& session, const std::string& path, long every,
                            int scale, std::string& error) {
    // Only one recording at a time.
    if (session.Recording.IsRecording()) {
        error = "already recording " + QuotedForMessage(session.RecordingPath, PathQuoteLength) +
                "; 'stop' it first";
        return false;
    }
    std::string reason;
    if (!session.Recording.Start(path, scale, reason)) {
        error = CannotWrite(path, reason);
        return false;
    }
    // The session's recording state is set only once the file has been started, so a failed start
    // leaves the earlier state.
    session.RecordingPath = path;
    session.RecordEvery = every;
    session.FramesSincePicture = 0;
    session.RecordingLine = session.Line;
    session.RecordingFailure.clear();
    // The first picture is the display as it is at the start, so with EVERY 2 the GIF holds that
    // picture and then one after every second frame.
    if (session.Recording.Add(GifPictureCentiseconds, reason)) return true; // the display now
    error = CannotWrite(path, reason);
    return false;
}

bool HeadlessStopRecording(HeadlessSession& session, std::string& error) {
    if (!session.Recording.IsRecording()) {
        error = "'stop' without a recording";
        return false;
    }
    std::string reason;
    if (session.Recording.Finish(reason)) return true;
    error = CannotWrite(session.RecordingPath, reason);
    return false;
}

// The short-circuit means a line that does not parse runs nothing.
bool HeadlessCommand(HeadlessSession& session, const std::string& line, std::string& error) {
    ScriptCommand command;
    return ParseScriptLine(line, command, error) && HeadlessRun(session, command, error);
}

// Ops that only set state break out and succeed. Ops that run frames or touch files return their
// own result, with the message in error.
bool HeadlessRun(HeadlessSession& session, const ScriptCommand& command, std::string& error) {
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
        // The input is latched, then one frame handles it. While off or out of steps no frame
        // runs, and the input stays latched.
        LatchEvent(command.Event);
        HeadlessFrame(session);
        return RecordingWritten(session, error);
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
        // Each frame spends a step only while on, so "frames 5" while off loops five times doing
        // nothing. With StepsLeft 2, "ticks 3" runs two tick-and-frame pairs. The loop stops at
        // the first picture that could not be written.
        for (long i = 0; i < command.Value && session.StepsLeft > 0; ++i) {
            if (command.Op == ScriptOp::Ticks) TimerTick();
            HeadlessFrame(session);
            if (!session.RecordingFailure.empty()) break;
        }
        return RecordingWritten(session, error);
    case ScriptOp::Clock:
        // Each bare tick spends a step even though no frame runs, so a clock-only script is
        // bounded too.
        for (long i = 0; i < command.Value && session.StepsLeft > 0; ++i) {
            TimerTick();
            --session.StepsLeft;
        }
        break;
    case ScriptOp::Scale:
        session.Scale = int(command.Value);
        break;
    case ScriptOp::Shot:
        return WriteShot(session, OutputPath(session, command.Path), error);
    case ScriptOp::Comms:
        return WriteComms(session, OutputPath(session, command.Path), error);
    case ScriptOp::Text:
        return WriteTexts(OutputPath(session, command.Path), error);
    case ScriptOp::Expect:
        CheckExpectation(session, command.Expect);
        break;
    case ScriptOp::Record:
        return HeadlessStartRecording(session, OutputPath(session, command.Path), command.Value,
                                      int(command.Scale), error);
    case ScriptOp::Stop:
        return HeadlessStopRecording(session, error);
    case ScriptOp::Fresh:
        // The session's own side is reset to match the core's fresh state: off, check box ticked,
        // lamp maroon.
        FreshInstrument();
        session.Running = false;
        session.AltitudeSensorChecked = true;
        session.Lamp = LampMaroon;
        break;
    case ScriptOp::Save:
        return SaveSnapshotFile(OutputPath(session, command.Path), error);
    case ScriptOp::Load:
        return LoadSnapshotFile(OutputPath(session, command.Path), error);
    case ScriptOp::State: {
        std::vector<uint8_t> snapshot;
        // For this op, the Path field carries the base64 text itself, not a file name.
        if (!SnapshotFromText(command.Path, snapshot)) {
            error = "the state is not base64 text";
            return false;
        }
        return LoadSnapshot(snapshot.data(), snapshot.size(), error);
    }
    }
    return true;
}

bool HeadlessScript(HeadlessSession& session, std::istream& script, std::string& error) {
    // One line at a time into a buffer of fixed size, so memory stays small whatever comes in.
    std::vector<char> line(ScriptMaxLineLength + 1); // and the NUL getline ends it with
    uint64_t number = 0;
    for (;;) {
        // At most ScriptMaxLineLength bytes are stored, plus the terminating NUL.
        script.getline(line.data(), std::streamsize(line.size()));
        // A gcount of 0 means nothing was extracted: the input has ended. An empty line still
        // extracts its '\n' and counts 1.
        if (script.bad() || script.gcount() == 0) break;
        session.Line = ++number;
        // Here something was read, so a failbit means the buffer filled before the line's end, and
        // the rest of the line is never read.
        if (script.fail()) { // filled the buffer without reaching the line's end
            error = ScriptLineMessage(number, "longer than " + std::to_string(ScriptMaxLineLength) +
                                                  " bytes, more than any command takes");
            return false;
        }
        // gcount includes the extracted '\n', which is not stored. A last line with no '\n' ends
        // at end of input with nothing to take off. For example, "on\n" gives gcount 3 and length
        // 2, and a final "on" gives 2 and 2.
        const size_t length = size_t(script.gcount()) - (script.eof() ? 0 : 1); // the '\n'
        ScriptCommand command;
        if (!ParseScriptFileLine(std::string(line.data(), length), number, command, error))
            return false;
        std::string message;
        if (!HeadlessRun(session, command, message)) {
            error = ScriptLineMessage(number, message);
            return false;
        }
        // With FailFast the script stops after the first failed expectation, yet still returns
        // true; the caller finds it in Failures.
        if (script.eof() || (session.FailFast && !session.Failures.empty())) break;
    }
    // A read error thrown by ScriptInput reaches here as badbit. The message names the last line
    // read.
    if (script.bad()) {
        error = number == 0 ? "cannot read the script"
                            : "cannot read the script after line " + std::to_string(number);
        return false;
    }
    // A recording left open is finished here. A failure is reported against the line that started
    // it.
    if (session.Recording.IsRecording()) {
        std::string message;
        if (!HeadlessStopRecording(session, message)) {
            // Named by the line that started it; a recording from the command line has none.
            error = session.RecordingLine == 0 ? message
                                               : ScriptLineMessage(session.RecordingLine, message);
            return false;
        }
    }
    return true;
}

ScriptInput::int_type ScriptInput::underflow() {
    // Refills only once the buffered bytes are used up.
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    for (;;) {
        const ssize_t got = read(Fd, Buffer, sizeof Buffer);
        if (got > 0) {
            setg(Buffer, Buffer, Buffer + got);
            return traits_type::to_int_type(*gptr());
        }
        if (got == 0) return traits_type::eof();
        // A read interrupted by a signal is retried. Any other error is saved in ReadErrno before
        // strerror is called, then thrown; the istream catches it and sets badbit.
        if (errno == EINTR) continue;
        ReadErrno = errno;
        throw std::ios_base::failure(strerror(errno)); // the stream turns bad
    }
}
