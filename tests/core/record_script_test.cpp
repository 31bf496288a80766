// The window's recorder and player without a window: what the recorder writes for a run of
// inputs, and how the player takes a script apart.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "frontends/common/input_recorder.h"
#include "frontends/common/script_player.h"

namespace {

std::string TempPath(const char* name) {
    // ::testing::TempDir() gives a writable scratch folder from GoogleTest.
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
    // The recording opens with the present state: altitude, vertical speed, airspeed, sensor, then
    // clock 3 for the three earlier ticks. After that, consecutive frames merge into one "frames
    // N" line and consecutive ticks into one "clock N" line. EvKnobPress is written as "latch
    // knob" and EvKnobUp as "latch +".
    EXPECT_EQ(Body(ReadAll(path)), "alt 0\nvsi 0\nasi 0\nsensor on\nclock 3\n"
                                   "alt 100\non\nframes 5\nclock 1\nframes 2\nlatch knob\n"
                                   "latch +\nframes 1\nclock 2\nsensor off\nframes 1\noff\n"
                                   "clock 1\n");
}

// The page's recording, kept in memory and taken in pieces as it goes, is the file's.
TEST(InputRecorder, RecordsInMemoryTheLinesItWritesToAFile) {
    const std::string path = TempPath("recorded-too.txt");
    InputRecorder onFile, inMemory;
    std::string error, taken;
    ASSERT_TRUE(onFile.Start(path, error)) << error;
    inMemory.StartInMemory();
    // The same inputs go to both recorders. TakeWritten returns only the text added since the
    // previous take, so the two pieces joined must equal the whole file, comment lines included.
    for (InputRecorder* r : {&onFile, &inMemory}) {
        r->PowerOn();
        r->Frame();
        r->Tick();
        r->Latch(EvLeftKey);
        r->Frame();
    }
    taken += inMemory.TakeWritten();
    EXPECT_TRUE(inMemory.Recording());
    for (InputRecorder* r : {&onFile, &inMemory}) {
        r->VerticalSpeed(-300);
        r->ExpectThisScreen();
        r->Tick();
        ASSERT_TRUE(r->Stop(error)) << error;
    }
    taken += inMemory.TakeWritten();
    // Stop ends the in-memory recording, just as it closes the file.
    EXPECT_FALSE(inMemory.Recording());
    EXPECT_EQ(taken, ReadAll(path));
    EXPECT_NE(taken.find("latch left\nframes 1\nvsi -300\nexpect screen "), std::string::npos);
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
        {10, true, false, "alt 7\nvsi -20\nasi 30\nsensor off\noff\n"},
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
        // A recording begun after the instrument ran carries its state, as the last line of
        // the start.
        std::string body = Body(ReadAll(path));
        const size_t state = body.find("state ");
        EXPECT_EQ(state != std::string::npos, c.RanBefore) << c.TicksBefore;
        if (state != std::string::npos) {
            // The newline after the state line must be the last character of the file. The line is
            // erased so that the rest can be compared exactly.
            EXPECT_EQ(body.find('\n', state), body.size() - 1);
            body.erase(state);
        }
        EXPECT_EQ(body, c.Body) << c.TicksBefore;
    }
}

TEST(InputRecorder, AFileThatCannotBeWrittenIsRefusedAndNothingIsRecorded) {
    InputRecorder r;
    std::string error;
    // A folder that does not exist makes Start fail, with the path named in the error. Inputs that
    // follow are not recorded, and Stop still returns true.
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
    // The file is made read-only for everyone. Start must refuse it with an error mentioning
    // "read-only" and leave the old contents untouched.
    chmod(readOnly.c_str(), 0444);
    EXPECT_FALSE(r.Start(readOnly, error));
    EXPECT_NE(error.find("read-only"), std::string::npos) << error;
    EXPECT_EQ(ReadAll(readOnly), "older");
    std::remove(readOnly.c_str());
    // A full disc: the recording stops at the next tick and says why.
    if (FILE* full = fopen("/dev/full", "w")) {
        fclose(full);
        ASSERT_TRUE(r.Start("/dev/full", error)) << error;
        // /dev/full opens, but every write fails. Up to 2000 ticks are allowed for the recorder to
        // notice and stop. It then reports Failed, and TakeFailure names the path.
        for (int i = 0; i < 2000 && r.Recording(); ++i) r.Tick();
        EXPECT_FALSE(r.Recording());
        EXPECT_TRUE(r.Failed());
        EXPECT_NE(r.TakeFailure().find("/dev/full"), std::string::npos);
    }
}

// The steps the player takes, the script read from a stream or (fromText) as one string.
std::string Steps(const char* script, bool running, bool fromText = false) {
    // Returns the load error text if loading fails. Otherwise it returns each step followed by
    // ';', with frames shown as "frame", ticks as "tick" and anything else through ScriptLine. The
    // guard stops the loop after 1000 steps.
    ScriptPlayer player;
    std::istringstream in(script);
    std::string error;
    if (!(fromText ? player.Load(std::string(script), error) : player.Load(in, error)))
        return error;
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
        {"on\nframes 1", false, "on;frame;"},
        {"on\n\nfoo", false, "line 3: unknown command 'foo'"},
    };
    for (const auto& c : cases) {
        const std::string steps = Steps(c.Script, c.Running);
        // Only the prefix of the expected length is compared, so any steps beyond it are ignored.
        // Loading from a string must give the same result as loading from a stream.
        EXPECT_EQ(steps.substr(0, strlen(c.Steps)), c.Steps) << c.Script;
        EXPECT_EQ(Steps(c.Script, c.Running, true), steps) << "from its text: " << c.Script;
    }
}

} // namespace
