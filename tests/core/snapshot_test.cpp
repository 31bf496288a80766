// Snapshots, fresh instruments, several instruments at once and recordings begun at any moment,
// seen as the driver's user sees them: the display, the screen and the Communications lines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <zlib.h>

#include "frontends/common/input_recorder.h"
#include "frontends/common/snapshot.h"
#include "core/instrument/home.h"
#include "core/menus/screens.h"
#include "frontends/headless/driver.h"
#include "walk.h"

namespace {

// Paths go under gtest's temporary folder, which the sessions below also take as BaseDir, so files
// the driver writes by bare name can be read back here.
std::string TempPath(const std::string& name) {
    return std::string(::testing::TempDir()) + "/" + name;
}

// What the user sees after a step: the display (as its CRC-32), the screen, the lamp.
std::string Seen(const HeadlessSession& s) {
    // A CRC-32 of the pixel buffer keeps each step's entry short. Two entries are equal when the
    // pixels, the screen name and the lamp all match.
    const uint32_t crc = uint32_t(crc32(0, DisplayPixels(), uInt(DisplayWidth * DisplayHeight)));
    return std::to_string(crc) + " " + CurrentScreenName() + " " + std::to_string(s.Lamp);
}

// A failed command ends only this helper, because gtest's fatal assertions return from the
// function they are in. The message names the line and the driver's error.
void Drive(HeadlessSession& s, const std::string& line) {
    std::string error;
    ASSERT_TRUE(HeadlessCommand(s, line, error)) << line << ": " << error;
}

// Steps first..last-1 of a random walk, and what each left on show.
std::vector<std::string> Walk(HeadlessSession& s, uint64_t seed, uint64_t first, uint64_t last) {
    // Each command depends only on seed and step. So Walk(s, 7, 200, 300) goes on exactly where
    // Walk(s, 7, 0, 200) stopped, and two sessions given the same seed and range get the same
    // commands.
    std::vector<std::string> seen;
    for (uint64_t step = first; step < last; ++step) {
        Drive(s, WalkCommand(seed, step));
        seen.push_back(Seen(s));
    }
    return seen;
}

// from must not be more than the number of lines. The tests pass Comms.size() taken just before
// the part being compared.
std::vector<std::string> CommsSince(const HeadlessSession& s, size_t from) {
    return std::vector<std::string>(s.Comms.begin() + long(from), s.Comms.end());
}

// If the file cannot be opened, the stream yields nothing and the result is an empty string.
std::string FileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The frame a snapshot holds was drawn before it was saved; the texts the driver lists for it
// come with it, so a loaded state lists them as the saved one did, on or off, before any frame.
TEST(Snapshot, ALoadedStateGoesOnAsTheSavedOneDidFrameForFrame) {
    // Counts the seeds whose saved frame listed any text, so the texts comparison cannot pass only
    // because every listing was empty.
    int textsListed = 0;
    for (uint64_t seed = 1; seed <= 4; ++seed) {
        HeadlessSession a;
        a.BaseDir = ::testing::TempDir();
        Drive(a, "on");
        // The walks are 350, 500, 650 and 800 steps long, leaving each seed at a different state
        // before the save.
        Walk(a, seed, 0, 200 + 150 * seed);
        Drive(a, "save round-trip.kdr7");
        Drive(a, "text saved-texts.txt");
        const std::string savedTexts = FileText(TempPath("saved-texts.txt"));
        textsListed += !savedTexts.empty();
        // The session's power and sensor flags are read here and set by hand on b before b loads.
        const bool running = a.Running, sensor = a.AltitudeSensorChecked;
        const size_t commsBefore = a.Comms.size();
        // This is what the saved instrument does next under a second walk; b must do the same
        // after loading.
        const std::vector<std::string> expected = Walk(a, seed + 100, 0, 400);

        // The calling thread's instrument is reset, so nothing of a carries over to b except what
        // the file holds.
        FreshInstrument();
        HeadlessSession b;
        b.BaseDir = a.BaseDir;
        b.AltitudeSensorChecked = sensor;
        Drive(b, running ? "on" : "off");
        Drive(b, "load round-trip.kdr7");
        Drive(b, "text loaded-texts.txt");
        // The texts are listed before any frame has run, so they can only have come from the file.
        EXPECT_EQ(FileText(TempPath("loaded-texts.txt")), savedTexts) << "seed " << seed;
        EXPECT_EQ(Walk(b, seed + 100, 0, 400), expected) << "seed " << seed;
        // Only the lines a added after saving are compared, against all of b's lines.
        EXPECT_EQ(b.Comms, CommsSince(a, commsBefore)) << "seed " << seed;
    }
    EXPECT_GT(textsListed, 0) << "some walk must end on a frame with texts";
}

// The bytes of a snapshot with one element of a field set to value, its checksum made good.
std::vector<uint8_t> WithField(std::vector<uint8_t> bytes, const std::string& name, size_t element,
                               uint32_t value) {
    // Reads count bytes starting at at as a little-endian number; for example, bytes 03 01 00 00
    // give 259.
    auto little = [&](size_t at, int count) {
        uint32_t v = 0;
        for (int i = 0; i < count; ++i) v |= uint32_t(bytes[at + size_t(i)]) << (8 * i);
        return v;
    };
    // Parsing starts past a 12-byte header. The bad-file cases below alter its byte 0 for the
    // magic word and its byte 8 for the format version.
    size_t at = 12;
    // A length byte is skipped together with that many bytes after it.
    at += 1 + bytes[at]; // the program's version
    const uint32_t fields = little(at, 4);
    at += 4;
    // Each field holds a name-length byte and the name, one byte this walk skips, the element
    // size, a 4-byte element count, and then size × count bytes of elements.
    for (uint32_t f = 0; f < fields; ++f) {
        const std::string field(reinterpret_cast<const char*>(&bytes[at + 1]), bytes[at]);
        at += 1 + field.size();
        const uint8_t size = bytes[at + 1];
        const uint32_t count = little(at + 2, 4);
        at += 6;
        // The value is written little-endian into the element's size bytes. A one-byte element set
        // to 246 gets F6, and a four-byte element set to 200 gets C8 00 00 00.
        if (field == name)
            for (int i = 0; i < size; ++i)
                bytes[at + element * size + size_t(i)] = uint8_t(value >> (8 * i));
        at += size_t(size) * count;
    }
    // The last 4 bytes hold a little-endian CRC-32 of all the bytes before them. It is recomputed
    // so the loader refuses the file for the planted value, not for a checksum mismatch.
    const uint32_t crc = uint32_t(crc32(0, bytes.data(), uInt(bytes.size() - 4)));
    for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + size_t(i)] = uint8_t(crc >> (8 * i));
    return bytes;
}

// memcpy copies the float's bit pattern without converting it, so a NaN can be planted in a float
// field.
uint32_t FloatBits(float value) {
    uint32_t bits;
    memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Every bad file is loaded into a running instrument in a known state. The load must fail, its
// error must name the problem, and the instrument's own snapshot must stay equal to the one taken
// before.
TEST(Snapshot, ABadFileIsRefusedNamingWhatIsWrongAndTheInstrumentStaysAsItWas) {
    HeadlessSession s;
    s.BaseDir = ::testing::TempDir();
    Drive(s, "on");
    // The high airspeed held for 30 ticks leaves an alarm acknowledged in the saved state. That
    // gives the AlarmActive case below an acknowledgement for its planted value to contradict.
    Drive(s, "asi 3000");
    Drive(s, "ticks 30");
    Drive(s, "knob"); // the alarm takes the first input
    Drive(s, "knob"); // MAIN MENU
    Drive(s, "frames 1");
    ASSERT_STREQ(CurrentScreenName(), "MainMenuScreen");
    // Every case is built from good, and every failed load must leave SaveSnapshot equal to it.
    const std::vector<uint8_t> good = SaveSnapshot();

    // cut(n) keeps the first n bytes. Ten bytes stop inside the header, while half or all but the
    // last byte keep the header but no longer match the checksum.
    const auto cut = [&](size_t size) {
        return std::vector<uint8_t>(good.begin(), good.begin() + long(size));
    };
    std::vector<uint8_t> badMagic = good, badVersion = good, badCrc = good, unknown = good;
    badMagic[0] = 'X';
    badVersion[8] = 2;
    // Flipping one bit in the middle keeps the size and header intact, so only the CRC-32 check
    // can catch it.
    badCrc[good.size() / 2] ^= 0x40;
    // This is the highest valid screen index, as the range messages print it.
    const std::string lastScreen = std::to_string(ScreenCount - 1);
    std::vector<uint8_t> longLine = good;
    // Writes 'A' into the first 50 elements of SerialLine so no sentence end falls among them;
    // each call also redoes the checksum.
    for (int i = 0; i < 50; ++i) longLine = WithField(longLine, "SerialLine", size_t(i), 'A');
    const struct {
        const char* What;
        std::vector<uint8_t> Bytes;
        std::string Message;
    } cases[] = {
        {"empty", {}, "not a KDR-7 snapshot"},
        {"cut after the magic word", cut(10), "the snapshot is cut short"},
        {"cut in half", cut(good.size() / 2), "CRC-32 does not match"},
        {"cut by its last byte", cut(good.size() - 1), "CRC-32 does not match"},
        {"another magic word", badMagic, "not a KDR-7 snapshot"},
        {"a later format", badVersion, "snapshot format version 2; this program reads version 1"},
        {"a flipped bit", badCrc, "CRC-32 does not match"},
        {"a screen past the list", WithField(good, "CurrentScreen", 0, ScreenCount),
         "CurrentScreen is " + std::to_string(ScreenCount) + ", outside 0.." + lastScreen},
        {"a return screen past the list", WithField(good, "ReturnScreen", 0, 200),
         "ReturnScreen is 200, outside 0.." + lastScreen},
        {"a fourth home page", WithField(good, "HomePage", 0, 3), "HomePage is 3, outside 0..2"},
        {"an unknown event", WithField(good, "PendingEvent", 0, 6), "PendingEvent is 6"},
        {"a code digit of 10", WithField(good, "CodeDigits", 2, 10), "CodeDigits[2] is 10"},
        {"a seventh serial format", WithField(good, "Settings.SerialProtocol", 0, 6),
         "Settings.SerialProtocol is 6, outside 0..5"},
        {"a backlight between steps", WithField(good, "Settings.BacklightLevel", 0, 55),
         "Settings.BacklightLevel is 55, not a step of 10"},
        {"a colour past the palette", WithField(good, "FrameBuffer", 100, 246),
         "FrameBuffer[100] is 246, outside 0..245"},
        {"the cursor past the main menu", WithField(good, "MenuState.Cursor", 0, 6),
         "MenuState.Cursor is past the end of the current screen's list"},
        {"V-speeds out of order", WithField(good, "Settings.Vno", 0, 500),
         "V-speeds are out of order"},
        {"an edit step of 5", WithField(good, "MenuState.EditStep", 0, 5),
         "MenuState.EditStep is not 1, 10, 100 or 1000"},
        {"a sentence without its end", longLine, "SerialLine is longer than any sentence"},
        {"a reading that is no number",
         WithField(good, "AirData.SensorPressure", 0, FloatBits(std::nanf(""))),
         "AirData.SensorPressure is not a finite number"},
        {"an acknowledged alarm not active", WithField(good, "AlarmActive", 0, 0),
         "AlarmAcknowledged holds an alarm that AlarmActive does not"},
        {"a drawn text without its end",
         WithField(good, "DrawnTexts.Text", DisplayTextMaxLength, 'A'),
         "a text of DrawnTexts.Text does not end"},
        {"a drawn text in no font", WithField(good, "DrawnTexts.Font", 0, 11),
         "DrawnTexts.Font holds a size that is not one of the fonts"},
        {"more texts showing than drawn",
         WithField(good, "DrawnTexts.VisibleCount", 0, DisplayTextCapacity),
         "DrawnTexts.VisibleCount is more than Count"},
    };
    // Every case is written to the same file and loaded through the driver's load command.
    for (const auto& c : cases) {
        const std::string path = TempPath("bad.kdr7");
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(c.Bytes.data()), std::streamsize(c.Bytes.size()));
        std::string error;
        EXPECT_FALSE(HeadlessCommand(s, "load bad.kdr7", error)) << c.What;
        EXPECT_NE(error.find(c.Message), std::string::npos) << c.What << ": " << error;
        // A byte-equal snapshot after each refusal shows that nothing of the bad file was applied,
        // not even in part.
        EXPECT_EQ(SaveSnapshot(), good) << c.What << ": the instrument changed";
    }
    // And the good one loads.
    std::string error;
    // The good bytes load directly, which shows the refusals came from the planted values and not
    // from the loader itself.
    EXPECT_TRUE(LoadSnapshot(good.data(), good.size(), error)) << error;
}

// The demo flight as the driver plays it, line by line: what each line from its "fresh" on
// left on show.
std::vector<std::string> PlayDemo(HeadlessSession& s) {
    // The source folder comes from KDR7_SOURCE_DIR, or is the current folder when that variable is
    // unset.
    const char* source = getenv("KDR7_SOURCE_DIR");
    std::ifstream demo(std::string(source ? source : ".") + "/frontends/common/demo-flight.txt");
    EXPECT_TRUE(demo) << "cannot read the demo flight";
    std::vector<std::string> seen;
    std::string line;
    bool fresh = false; // the comments above it leave the display as it was
    while (std::getline(demo, line)) {
        Drive(s, line);
        // Once fresh is set it stays set, so the fresh line and every line after it are recorded.
        fresh |= line == "fresh";
        if (fresh) seen.push_back(Seen(s));
    }
    EXPECT_TRUE(fresh) << "the demo flight starts from a fresh instrument";
    return seen;
}

// The demo must leave the same views and Communications lines on a new session as it does after
// the instrument was switched on and moved to another home page.
TEST(DemoFlight, PlaysTheSameWhateverRanBefore) {
    HeadlessSession alone;
    const std::vector<std::string> expected = PlayDemo(alone);
    const std::vector<std::string> comms = alone.Comms;

    // As a new user tried it: On (F5), the right key (F2) to the TIMERS page, then the demo.
    FreshInstrument();
    HeadlessSession after;
    Drive(after, "on");
    Drive(after, "right");
    ASSERT_STREQ(CurrentScreenName(), "HomeScreen");
    ASSERT_EQ(Instrument.HomePage, HomeTimers);
    const size_t commsBefore = after.Comms.size();
    EXPECT_EQ(PlayDemo(after), expected);
    EXPECT_EQ(CommsSince(after, commsBefore), comms);
}

// A lone walk on the calling thread's instrument: what each step left on show.
std::vector<std::string> LoneWalk(uint64_t seed) {
    FreshInstrument();
    HeadlessSession s;
    Drive(s, "on");
    std::vector<std::string> seen = Walk(s, seed, 0, 3000);
    // The Communications lines follow the views in the same vector, so one comparison covers both.
    seen.insert(seen.end(), s.Comms.begin(), s.Comms.end());
    return seen;
}

TEST(SeveralInstruments, TwoThreadsRunTwoInstrumentsEachAsItRunsAlone) {
    std::vector<std::string> first, second;
    // Both walks run at the same time, and each must then match the same walk run alone on the
    // main thread.
    std::thread a([&] { first = LoneWalk(11); });
    std::thread b([&] { second = LoneWalk(12); });
    a.join();
    b.join();
    EXPECT_EQ(first, LoneWalk(11));
    EXPECT_EQ(second, LoneWalk(12));
    // The seeds must give different runs, or the comparisons above could not tell the two
    // instruments apart.
    EXPECT_NE(first, second);
}

// The driver command run, and the window's inputs for it reported to the recorder, as the window
// reports what the user does.
void RunRecorded(HeadlessSession& s, InputRecorder& recorder, const std::string& line) {
    ScriptCommand c;
    std::string error;
    ASSERT_TRUE(ParseScriptLine(line, c, error)) << error;
    // Nothing in the loop changes s.Running. So either all n frames are reported, when the
    // instrument is on before the line runs, or none are.
    const auto frames = [&](long n) {
        for (long i = 0; i < n && s.Running; ++i) recorder.Frame();
    };
    // The recorder hears each input before the driver runs the line at the end of the function.
    switch (c.Op) {
    case ScriptOp::On:
        recorder.PowerOn();
        break;
    case ScriptOp::Off:
        recorder.PowerOff();
        break;
    // A bezel input is reported as a latched event followed by one frame.
    case ScriptOp::Bezel:
        recorder.Latch(c.Event);
        frames(1);
        break;
    case ScriptOp::Latch:
        recorder.Latch(c.Event);
        break;
    case ScriptOp::Asi:
        recorder.AirspeedReading(int32_t(c.Value));
        break;
    case ScriptOp::Alt:
        recorder.Altitude(int32_t(c.Value));
        break;
    case ScriptOp::Vsi:
        recorder.VerticalSpeed(int32_t(c.Value));
        break;
    case ScriptOp::Sensor:
        recorder.AltitudeSensor(c.Value != 0);
        break;
    case ScriptOp::Frames:
        frames(c.Value);
        break;
    // Each tick is followed by one frame, whereas clock ticks below come with no frames.
    case ScriptOp::Ticks:
        for (long i = 0; i < c.Value; ++i) {
            recorder.Tick();
            frames(1);
        }
        break;
    case ScriptOp::Clock:
        for (long i = 0; i < c.Value; ++i) recorder.Tick();
        break;
    case ScriptOp::Fresh:
        recorder.Fresh();
        break;
    // The load runs first and the recorder is told afterwards. The return keeps the line from
    // running a second time.
    case ScriptOp::Load:
        Drive(s, line);
        recorder.StateLoaded(); // as the window reports a state it has loaded
        return;
    // Other ops are not reported to the recorder; the driver still runs them.
    default:
        break;
    }
    Drive(s, line);
}

// For each seed, the recording starts after a history of 300, 600 or 900 steps, so it must carry
// what that history left. It is then replayed after an unrelated 250-step history.
TEST(InputRecorder, ARecordingBegunWhileRunningReplaysExactlyAfterAnyHistory) {
    for (uint64_t seed = 1; seed <= 3; ++seed) {
        FreshInstrument();
        HeadlessSession window;
        InputRecorder recorder;
        RunRecorded(window, recorder, "on");
        for (uint64_t step = 0; step < 300 * seed; ++step)
            RunRecorded(window, recorder, WalkCommand(seed, step));
        const std::string path = TempPath("from-any-moment.txt");
        std::string error;
        ASSERT_TRUE(recorder.Start(path, error)) << error;
        const size_t commsBefore = window.Comms.size();
        for (uint64_t step = 0; step < 400; ++step)
            RunRecorded(window, recorder, WalkCommand(seed + 50, step));
        ASSERT_TRUE(recorder.Stop(error)) << error;
        const std::string shown = Seen(window);

        // Another history first: other pages, settings and inputs, maybe switched off.
        FreshInstrument();
        HeadlessSession replay;
        Drive(replay, "on");
        Walk(replay, seed + 90, 0, 250);
        const size_t replayBefore = replay.Comms.size();
        std::ifstream script(path);
        ASSERT_TRUE(HeadlessScript(replay, script, error)) << error;
        EXPECT_EQ(Seen(replay), shown) << "seed " << seed;
        EXPECT_EQ(CommsSince(replay, replayBefore), CommsSince(window, commsBefore))
            << "seed " << seed;
    }
}

// A state loaded and a fresh start while the recording runs are in it too: replayed after
// another history, it ends as the recorded run did.
TEST(InputRecorder, StatesLoadedAndFreshStartsWhileRecordingReplayExactly) {
    FreshInstrument();
    HeadlessSession window;
    window.BaseDir = ::testing::TempDir();
    InputRecorder recorder;
    RunRecorded(window, recorder, "on");
    // These steps go straight to the driver, so the recorder hears nothing of them. The state
    // saved at step 200 is what the load during the recording brings back.
    Walk(window, 7, 0, 200);
    Drive(window, "save while-recording.kdr7");
    Walk(window, 7, 200, 300);
    const std::string path = TempPath("loaded-while-recording.txt");
    std::string error;
    ASSERT_TRUE(recorder.Start(path, error)) << error;
    const size_t commsBefore = window.Comms.size();
    for (uint64_t step = 0; step < 100; ++step) RunRecorded(window, recorder, WalkCommand(8, step));
    // The load restores a state from before Start, and the replay must reach that state too.
    RunRecorded(window, recorder, "load while-recording.kdr7");
    for (uint64_t step = 100; step < 200; ++step)
        RunRecorded(window, recorder, WalkCommand(8, step));
    // The replay must reset and switch on again at this same point of the recording.
    RunRecorded(window, recorder, "fresh");
    RunRecorded(window, recorder, "on");
    for (uint64_t step = 200; step < 300; ++step)
        RunRecorded(window, recorder, WalkCommand(8, step));
    ASSERT_TRUE(recorder.Stop(error)) << error;
    const std::string shown = Seen(window);

    FreshInstrument();
    HeadlessSession replay;
    Drive(replay, "on");
    Walk(replay, 9, 0, 250);
    const size_t replayBefore = replay.Comms.size();
    std::ifstream script(path);
    ASSERT_TRUE(HeadlessScript(replay, script, error)) << error;
    EXPECT_EQ(Seen(replay), shown);
    EXPECT_EQ(CommsSince(replay, replayBefore), CommsSince(window, commsBefore));
}

} // namespace
