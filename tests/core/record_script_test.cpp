// The window's recorder and player without a window: what the recorder writes for a run of
// inputs, how the player takes a script apart, and that playing a script into the recorder gives
// a script the driver runs to the very same frames.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "driver.h"
#include "graphics/framebuffer.h"
#include "instrument/airdata.h"
#include "instrument/home.h"
#include "menus/screen_machine.h"
#include "shell/core/run_loop.h"
#include "shell/input_recorder.h"
#include "shell/script_player.h"

namespace {

std::string TempPath(const char* name) {
    return std::string(::testing::TempDir()) + "/" + name;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The file without its comment lines.
std::string Body(const std::string& text) {
    std::string body, line;
    std::istringstream in(text);
    while (std::getline(in, line))
        if (line.empty() || line[0] != '#') body += line + "\n";
    return body;
}

TEST(InputRecorder, WritesInputsInOrderWithRunsOfFramesAndTicksAsOneLine) {
    const std::string path = TempPath("recorded.txt");
    InputRecorder r;
    for (int i = 0; i < 3; ++i) r.Tick(); // before the recording: the clock's phase
    std::string error;
    ASSERT_TRUE(r.Start(path, error)) << error;
    r.Altitude(100);
    r.PowerOn();
    for (int i = 0; i < 5; ++i) r.Frame();
    r.Tick();
    r.Frame();
    r.Frame();
    r.Latch(EvKnobPress);
    r.Latch(EvKnobUp);
    r.Frame();
    r.Tick();
    r.Tick();
    r.AltitudeSensor(false);
    r.Frame();
    r.PowerOff();
    r.Tick();
    ASSERT_TRUE(r.Stop(error)) << error;
    EXPECT_EQ(Body(ReadAll(path)), "alt 0\nvsi 0\nasi 0\nsensor on\nclock 3\n"
                                   "alt 100\non\nframes 5\nclock 1\nframes 2\nlatch knob\n"
                                   "latch +\nframes 1\nclock 2\nsensor off\nframes 1\noff\n"
                                   "clock 1\n");
}

TEST(InputRecorder, StartsFromTheWindowsStateAsItStandsThen) {
    const struct {
        int TicksBefore;
        bool RanBefore;
        bool RunningAtStart;
        const char* Body;
    } cases[] = {
        {0, false, false, "alt 7\nvsi -20\nasi 30\nsensor off\n"},
        {225, false, false, "alt 7\nvsi -20\nasi 30\nsensor off\nclock 5\n"}, // a 220-tick cycle
        {220, false, false, "alt 7\nvsi -20\nasi 30\nsensor off\n"},
        {10, true, true, "alt 7\nvsi -20\nasi 30\nsensor off\non\n"},
        {10, true, false, "alt 7\nvsi -20\nasi 30\nsensor off\n"},
    };
    const std::string path = TempPath("start.txt");
    for (const auto& c : cases) {
        InputRecorder r;
        r.Altitude(7);
        r.VerticalSpeed(-20);
        r.AirspeedReading(30);
        r.AltitudeSensor(false);
        for (int i = 0; i < c.TicksBefore; ++i) r.Tick();
        if (c.RanBefore) r.PowerOn();
        if (c.RanBefore && !c.RunningAtStart) r.PowerOff();
        std::string error;
        ASSERT_TRUE(r.Start(path, error)) << error;
        ASSERT_TRUE(r.Stop(error)) << error;
        const std::string text = ReadAll(path);
        EXPECT_EQ(Body(text), c.Body) << c.TicksBefore;
        EXPECT_EQ(text.find("Begun after") != std::string::npos, c.RanBefore);
    }
}

TEST(InputRecorder, AFileThatCannotBeWrittenIsRefusedAndNothingIsRecorded) {
    InputRecorder r;
    std::string error;
    EXPECT_FALSE(r.Start("/nonexistent-folder/inputs.txt", error));
    EXPECT_NE(error.find("/nonexistent-folder/inputs.txt"), std::string::npos);
    EXPECT_FALSE(r.Recording());
    r.PowerOn();
    r.Frame();
    EXPECT_TRUE(r.Stop(error));
    // A file nobody may write is refused, even where the system would let root write it.
    const std::string readOnly = TempPath("read-only.txt");
    std::remove(readOnly.c_str());
    std::ofstream(readOnly) << "older";
    chmod(readOnly.c_str(), 0444);
    EXPECT_FALSE(r.Start(readOnly, error));
    EXPECT_NE(error.find("read-only"), std::string::npos) << error;
    EXPECT_EQ(ReadAll(readOnly), "older");
    std::remove(readOnly.c_str());
    // A full disc: the recording stops at the next tick and says why.
    if (FILE* full = fopen("/dev/full", "w")) {
        fclose(full);
        ASSERT_TRUE(r.Start("/dev/full", error)) << error;
        for (int i = 0; i < 2000 && r.Recording(); ++i) r.Tick();
        EXPECT_FALSE(r.Recording());
        EXPECT_TRUE(r.Failed());
        EXPECT_NE(r.TakeFailure().find("/dev/full"), std::string::npos);
    }
}

std::string Steps(const char* script, bool running) {
    ScriptPlayer player;
    std::istringstream in(script);
    std::string error;
    if (!player.Load(in, error)) return error;
    player.Start(running);
    std::string steps;
    for (int guard = 0; player.Playing() && guard < 1000; ++guard) {
        const ScriptPlayer::Step s = player.Peek();
        player.Pop();
        ScriptCommand c;
        c.Op = s.Op;
        c.Event = s.Event;
        c.Value = s.Value;
        steps += s.Op == ScriptPlayer::Frame ? "frame"
                 : s.Op == ScriptOp::Clock   ? "tick"
                                             : ScriptLine(c);
        steps += ";";
    }
    return steps;
}

TEST(ScriptPlayer, TakesAScriptApartIntoTheWindowsInputsAndFrames) {
    const struct {
        const char* Script;
        bool Running;
        const char* Steps;
    } cases[] = {
        {"frames 2\non\nknob\nticks 2\n", false, "on;latch knob;frame;tick;frame;tick;frame;"},
        {"frames 2\nlatch -\n+\n", true, "frame;frame;latch -;latch +;frame;"},
        {"off\nknob\nticks 1\nframes 3\non\nframes 1\n", true, "off;latch knob;tick;on;frame;"},
        {"alt 5\nvsi -6\nasi 7\nsensor off\nclock 2\n", true,
         "alt 5;vsi -6;asi 7;sensor off;tick;tick;"},
        {"# only comments\n\nscale 2\nshot a.png\ncomms b.txt\nframes 0\n", true, ""},
        {"on\nalt 5\nbogus\n", false, "line 3: unknown command 'bogus'"},
        {"on\r\nframes 1\r\n", false, "on;frame;"},
    };
    for (const auto& c : cases) {
        const std::string steps = Steps(c.Script, c.Running);
        EXPECT_EQ(steps.substr(0, strlen(c.Steps)), c.Steps) << c.Script;
    }
}

// The instrument as the program starts with it.
void ResetInstrument() {
    PowerOnSequence();
    HomePage = 0;
    MenuState = {};
    AirData = {};
    TickCount = BlinkTicks = BlinkPhase = 0;
}

struct Outcome {
    std::vector<uint8_t> Pixels;
    std::string Screen;
    std::vector<std::string> Comms;
};

Outcome RunDriver(const std::string& script) {
    ResetInstrument();
    HeadlessSession session;
    std::istringstream in(script);
    std::string error;
    EXPECT_TRUE(HeadlessScript(session, in, error)) << error;
    return {std::vector<uint8_t>(DisplayPixels(), DisplayPixels() + DisplayWidth * DisplayHeight),
            CurrentScreenName(), session.Comms};
}

TEST(ScriptPlayer, PlayedIntoTheRecorderAScriptComesBackAsOneTheDriverRunsAlike) {
    const char* const script = "on\nasi 4096\nframes 60\nknob\nknob\nknob\n-\nknob\n+\nknob\n"
                               "ticks 30\nlatch left\nlatch right\nframes 3\nclock 3\nframes 40\n"
                               "sensor off\nalt 30000\nvsi -2500\nticks 5\noff\nknob\nclock 7\n"
                               "frames 9\non\nasi 100\nframes 50\nleft\nticks 12\n";
    const std::string path = TempPath("played.txt");
    InputRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Start(path, error));
    ScriptPlayer player;
    std::istringstream in(script);
    ASSERT_TRUE(player.Load(in, error)) << error;
    player.Start(false);
    // As the window applies each step.
    while (player.Playing()) {
        const ScriptPlayer::Step s = player.Peek();
        player.Pop();
        switch (s.Op) {
        case ScriptOp::On:
            recorder.PowerOn();
            break;
        case ScriptOp::Off:
            recorder.PowerOff();
            break;
        case ScriptOp::Latch:
            recorder.Latch(s.Event);
            break;
        case ScriptOp::Alt:
            recorder.Altitude(int32_t(s.Value));
            break;
        case ScriptOp::Vsi:
            recorder.VerticalSpeed(int32_t(s.Value));
            break;
        case ScriptOp::Asi:
            recorder.AirspeedReading(int32_t(s.Value));
            break;
        case ScriptOp::Sensor:
            recorder.AltitudeSensor(s.Value != 0);
            break;
        case ScriptOp::Clock:
            recorder.Tick();
            break;
        default:
            recorder.Frame();
            break;
        }
    }
    ASSERT_TRUE(recorder.Stop(error)) << error;
    const Outcome original = RunDriver(script);
    const Outcome recorded = RunDriver(ReadAll(path));
    EXPECT_EQ(recorded.Screen, original.Screen);
    EXPECT_EQ(recorded.Pixels, original.Pixels);
    EXPECT_EQ(recorded.Comms, original.Comms);
    EXPECT_NE(original.Screen, "HomeScreen"); // the script went somewhere
}

} // namespace
