// The headless driver: its script language, the files it writes and how it fails, its command
// line, its animated pictures and the demo flight it ships with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <streambuf>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <gif_lib.h>
#include <png.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "core/graphics/framebuffer.h"
#include "core/instrument/airdata.h"
#include "core/instrument/flight_timer.h"
#include "core/instrument/home.h"
#include "core/instrument/settings.h"
#include "core/menus/screen_machine.h"
#include "frontends/headless/driver.h"

#include "test_files.h"

namespace fs = std::filesystem;

namespace {

std::string TestDir() {
    // The directory comes from FreshTestDir under this test's name.
    return FreshTestDir("headless_driver_test");
}

std::vector<std::string> FilesIn(const std::string& dir) {
    // The names are sorted, so a comparison with a literal list does not depend on the order of
    // the directory. Hidden files are included.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool RunScript(HeadlessSession& s, const std::string& script, std::string& error) {
    // The whole string runs as one script, so line numbers in errors count from its first line.
    std::istringstream in(script);
    return HeadlessScript(s, in, error);
}

// Turns SERIAL OUT on (ALT SETUP) and returns to the flight display: a line a frame from then on.
// The airspeed first settles at 0, so that no alarm from before takes the first key press.
const char* const SerialOn = "asi 0\non\nframes 30\nknob\nknob\n-\nknob\n+\nknob\nleft\nleft\n";

TEST(HeadlessDriver, WrongLinesStopWithTheirNumberAndWhatWasExpected) {
    const struct {
        std::string script;
        const char* error;
    } cases[] = {
        {"on\nfly\n", "line 2: unknown command 'fly'"},
        {"asi 5000\n", "line 1: expected a whole number from 0 to 4096, got '5000'"},
        {"vsi -6001\n", "line 1: expected a whole number from -6000 to 6000"},
        {"\n# comment\nalt x\n", "line 3: expected a whole number from 0 to 65535, got 'x'"},
        {"sensor maybe\n", "line 1: expected 'sensor on' or 'sensor off'"},
        {"knob 3\n", "line 1: 'knob' takes no argument"},
        {"frames 2 3\n", "line 1: unexpected '3'"},
        {"shot\n", "line 1: expected 'shot FILE.png'"},
        // '#' starts a comment wherever a word starts with it, also where a file name was due.
        {"shot #\n", "line 1: expected 'shot FILE.png'"},
        {"shot # x.png\n", "line 1: expected 'shot FILE.png'"},
        // A NUL would cut the file name short: "a" would be written.
        {std::string("on\nshot a\0b.png\n", 15), "line 2: a NUL byte in the line"},
        // Messages quote a short prefix of a bad word, control bytes escaped.
        {"fly" + std::string(5000, 'x') + "\n",
         "line 1: unknown command 'flyxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...'; expected one of:"},
        {"asi \x1b[2J\n", "line 1: expected a whole number from 0 to 4096, got '\\x1b[2J'"},
        {"record a.gif 10\n", "line 1: expected 'record FILE.gif EVERY SCALE'"},
        {"record a.gif 10 9\n", "line 1: expected a whole number from 1 to 8, got '9'"},
        {"stop\n", "line 1: 'stop' without a recording"},
        {"fresh now\n", "line 1: 'fresh' takes no argument"},
        {"save\n", "line 1: expected 'save FILE'"},
        {"on\nload\n", "line 2: expected 'load FILE'"},
        {"load missing.kdr7\n", "line 1: cannot read '"},
        {"state @@@@\n", "line 1: the state is not base64 text"},
        {"state S0RSN1NOQVA=\n", "line 1: the snapshot is cut short"},
    };
    // Each case gets a new session and directory, so a failure in one case cannot leave state or
    // files for the next.
    for (const auto& c : cases) {
        HeadlessSession s;
        s.BaseDir = TestDir();
        std::string error;
        EXPECT_FALSE(RunScript(s, c.script, error)) << c.script;
        // rfind(prefix, 0) == 0 is true only when the error starts with the expected text.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "got: " << error;
        // The size limit holds even for the 5000-byte word, because messages quote only a short
        // prefix of a bad word.
        EXPECT_LT(error.size(), 240u); // one line, the list of commands and all
        EXPECT_TRUE(FilesIn(s.BaseDir).empty()) << c.script;
    }
}

TEST(HeadlessDriver, SensorsFeedTheAirDataAndBezelCommandsLatchOnlyOneEvent) {
    HeadlessSession s;
    std::string error;
    // The sensor commands accept the ends of their ranges, and the text after '#' is ignored.
    ASSERT_TRUE(RunScript(s, "asi 2000\nalt 65535\nvsi -6000 # lowest\n", error)) << error;
    EXPECT_EQ(Instrument.AirData.AsiRaw, 2000);
    EXPECT_EQ(Instrument.AirData.Altitude, 65535);
    EXPECT_EQ(Instrument.AirData.VerticalSpeed, -6000);

    // While off, nothing consumes the event: the second press is dropped.
    Instrument.PendingEvent = EvNone;
    ASSERT_TRUE(HeadlessCommand(s, "right", error));
    ASSERT_TRUE(HeadlessCommand(s, "knob", error));
    EXPECT_EQ(Instrument.PendingEvent, EvRightKey);
    ASSERT_TRUE(HeadlessCommand(s, "on", error)); // power-on clears it
    EXPECT_EQ(Instrument.PendingEvent, EvNone);
}

TEST(HeadlessDriver, ShotWritesTheDisplayInPaletteColours) {
    HeadlessSession s;
    s.BaseDir = TestDir();
    std::string error;
    ClearFrame();
    SetPixel(3, 2, ClrRed);
    ASSERT_TRUE(RunScript(s, "scale 1\nshot one.png\nscale 3\nshot three.png\n", error)) << error;

    for (const int scale : {1, 3}) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        const std::string path = s.BaseDir + (scale == 1 ? "/one.png" : "/three.png");
        ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << path;
        image.format = PNG_FORMAT_RGB;
        std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
        ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
        // Each display pixel must become a scale x scale block of the same colour.
        ASSERT_EQ(image.width, 160u * scale);
        ASSERT_EQ(image.height, 120u * scale);
        const auto at = [&](int x, int y) {
            const uint8_t* p = &rgb[(size_t(y) * image.width + size_t(x)) * 3];
            return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        };
        // The block of pixel (3, 2) is red at both its top-left and its bottom-right corner. The
        // last column of pixel (2, 2)'s block, just to the left, stays black.
        EXPECT_EQ(at(3 * scale, 2 * scale), 0xff0000u);
        EXPECT_EQ(at(3 * scale + scale - 1, 2 * scale + scale - 1), 0xff0000u);
        EXPECT_EQ(at(2 * scale + scale - 1, 2 * scale), 0u);
    }
    EXPECT_EQ(FilesIn(s.BaseDir), (std::vector<std::string>{"one.png", "three.png"}));
}

// A file size limit makes a write fail part-way, as a full disk does.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        // The current limit and SIGXFSZ handler are saved so the destructor can restore both. Only
        // the soft limit is lowered.
        getrlimit(RLIMIT_FSIZE, &Saved);
        // With SIGXFSZ ignored, a write past the limit fails with EFBIG, whose message is "File
        // too large".
        OldHandler = signal(SIGXFSZ, SIG_IGN); // the write fails instead of ending the process
        rlimit limit = Saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &Saved);
        signal(SIGXFSZ, OldHandler);
    }

  private:
    rlimit Saved;
    void (*OldHandler)(int);
};

TEST(HeadlessDriver, AFailedWriteStopsTheScriptAndLeavesTheOldFileWhole) {
    const struct {
        const char* script;
        const char* file;
        const char* error;
    } cases[] = {
        {"scale 16\nshot out.png\n", "out.png", "line 2: cannot write '"},
        {"frames 500\ncomms out.txt\n", "out.txt", "line 2: cannot write '"},
        // A recording stops at the first picture it cannot write, on the line that ran the frame.
        {"record out.gif 1 8\nasi 3000\nframes 50\nstop\nframes 1\n", "out.gif",
         "line 3: cannot write '"},
        {"record out.gif 1 8\nasi 3000\nknob\n", "out.gif", "line 3: cannot write '"},
    };
    for (const auto& c : cases) {
        HeadlessSession s;
        s.BaseDir = TestDir();
        std::string error;
        // Serial output is turned on and ten frames run first, so the comms history holds lines to
        // write.
        ASSERT_TRUE(RunScript(s, std::string(SerialOn) + "asi 0\nframes 10\n", error)) << error;
        const std::string target = s.BaseDir + "/" + c.file;
        // The target holds "older" beforehand, so the test can see that a failed write leaves the
        // earlier file whole.
        std::ofstream(target) << "older";
        bool ran;
        {
            // The limit lives only in this block, so it is lifted before the checks below read
            // files.
            FileSizeLimit limit(1024);
            ran = RunScript(s, c.script, error);
        }
        EXPECT_FALSE(ran) << c.script;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "got: " << error;
        EXPECT_NE(error.find("File too large"), std::string::npos) << error;
        EXPECT_EQ(ReadFile(target), "older") << c.script;
        // No temporary or partial file may remain beside the target.
        EXPECT_EQ(FilesIn(s.BaseDir), std::vector<std::string>{c.file}) << "nothing left beside it";
    }
}

TEST(HeadlessDriver, WritingADeviceWritesIntoItAndReportsItsErrors) {
    HeadlessSession s;
    std::string error;
    ASSERT_TRUE(RunScript(s, std::string(SerialOn) + "frames 10\ncomms /dev/null\n", error))
        << error;
    // /dev/full accepts opening but fails every write with ENOSPC, and the driver must report that
    // with the device's name.
    EXPECT_FALSE(RunScript(s, "\ncomms /dev/full\n", error));
    EXPECT_EQ(error, "line 2: cannot write '/dev/full': No space left on device");
    EXPECT_FALSE(RunScript(s, "shot /dev/full\n", error));
    EXPECT_EQ(error, "line 1: cannot write '/dev/full': No space left on device");
    // The device is still a character device afterwards, so the driver wrote into it rather than
    // replacing it.
    EXPECT_TRUE(fs::is_character_file("/dev/full")) << "a device is never replaced";
}

// A stream that gives its first lines and then fails, as a disk read error does.
class FailingAfter : public std::streambuf {
  public:
    explicit FailingAfter(std::string text) : Text(std::move(text)) {
        // The whole text is handed over as the get area at once. underflow is called only once it
        // runs out, and it then throws.
        setg(Text.data(), Text.data(), Text.data() + Text.size());
    }

  protected:
    int_type underflow() override { throw std::ios_base::failure("read error"); }

  private:
    std::string Text;
};

TEST(HeadlessDriver, AScriptThatCannotBeReadFails) {
    HeadlessSession s;
    FailingAfter buffer("on\nframes 1\n");
    std::istream in(&buffer);
    std::string error;
    EXPECT_FALSE(HeadlessScript(s, in, error));
    EXPECT_EQ(error, "cannot read the script after line 2");
}

TEST(HeadlessDriver, TheCommunicationsKeepTheLastLinesAsTheWindowsBoxDoes) {
    HeadlessSession s;
    s.BaseDir = TestDir();
    std::string error;
    // SERIAL OUT on in ALT SETUP, 3000 sentences of altitude 0; then the encoder test, whose
    // sentences carry its -1000 ft: 1500 of them, so 500 of the earlier ones are still kept.
    ASSERT_TRUE(RunScript(s,
                          "asi 0\non\nframes 30\nknob\nknob\n-\nknob\n+\nknob\nframes 3000\n"
                          "+\n+\nknob\nknob\nframes 1500\ncomms comms.txt\n",
                          error))
        << error;
    // The session may hold up to twice the history before trimming, and never more.
    EXPECT_LE(s.Comms.size(), 2 * CommsHistoryLines) << "memory stays flat";
    const std::string ground = "#AL +00000T+25D1\r", test = "#AL -01000T+25D4\r";
    std::vector<std::string> lines;
    std::istringstream file(ReadFile(s.BaseDir + "/comms.txt"));
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), CommsHistoryLines);
    EXPECT_EQ(lines.front(), ground);
    EXPECT_EQ(lines[499], ground);
    EXPECT_EQ(lines[500], test);
    EXPECT_EQ(lines.back(), test);
}

TEST(HeadlessDriver, UntrustedScriptsWriteOnlyInsideTheirDirectory) {
    HeadlessSession s;
    s.BaseDir = TestDir();
    // With OutputsInBaseDirOnly set, each '/' in an output name becomes '_'. "../escape.png"
    // becomes ".._escape.png", and ".." alone becomes "_..". Every file then lands directly in
    // BaseDir.
    s.OutputsInBaseDirOnly = true;
    std::string error;
    ASSERT_TRUE(RunScript(s, "shot ../escape.png\ncomms /tmp/../x.txt\nshot ..\n", error)) << error;
    EXPECT_EQ(FilesIn(s.BaseDir),
              (std::vector<std::string>{".._escape.png", "_..", "_tmp_.._x.txt"}));
}

// The pictures of an animated GIF, laid over each other as a viewer shows them.
struct GifPlayback {
    int Width = 0, Height = 0;
    // GIF delays are in hundredths of a second, so 10 means 100 ms.
    std::vector<int> Delays;                  // centiseconds, one a picture
    std::vector<std::vector<uint8_t>> Frames; // palette indices after each picture
};

bool PlayGif(const std::string& path, GifPlayback& playback) {
    int error = 0;
    // DGifSlurp reads every image into memory before any is replayed, and every failure path
    // closes the file.
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif) return false;
    if (DGifSlurp(gif) != GIF_OK) {
        DGifCloseFile(gif, &error);
        return false;
    }
    playback.Width = gif->SWidth;
    playback.Height = gif->SHeight;
    // A single canvas persists across images, so each picture is laid over the previous ones. Only
    // non-transparent pixels overwrite it, and a copy is kept after each picture.
    std::vector<uint8_t> canvas(size_t(gif->SWidth) * size_t(gif->SHeight), 0);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        GraphicsControlBlock control;
        DGifSavedExtensionToGCB(gif, i, &control);
        const GifImageDesc& d = image.ImageDesc;
        for (int y = 0; y < d.Height; ++y)
            for (int x = 0; x < d.Width; ++x) {
                const uint8_t index = image.RasterBits[y * d.Width + x];
                if (index != control.TransparentColor)
                    canvas[size_t(d.Top + y) * size_t(gif->SWidth) + size_t(d.Left + x)] = index;
            }
        playback.Delays.push_back(control.DelayTime);
        playback.Frames.push_back(canvas);
    }
    DGifCloseFile(gif, &error);
    return true;
}

std::vector<uint8_t> DisplayAtScale(int scale) {
    // This is a nearest-neighbour upscale of the display in the same row-by-row layout as
    // PlayGif's canvas, so scale 2 matches the 320 x 240 recording.
    std::vector<uint8_t> pixels(size_t(160 * scale) * size_t(120 * scale));
    for (int y = 0; y < 120 * scale; ++y)
        for (int x = 0; x < 160 * scale; ++x)
            pixels[size_t(y) * size_t(160 * scale) + size_t(x)] =
                DisplayPixels()[(y / scale) * 160 + x / scale];
    return pixels;
}

TEST(HeadlessDriver, RecordWritesTheDisplayEveryNFramesAsAnAnimatedGif) {
    HeadlessSession s;
    s.BaseDir = TestDir();
    std::string error;
    // Lines one by one: the end of a script would finish the recording.
    const auto run = [&](std::initializer_list<const char*> lines) {
        // ASSERT inside the lambda only leaves the lambda, but it still marks the test as failed.
        for (const char* line : lines) ASSERT_TRUE(HeadlessCommand(s, line, error)) << error;
    };
    // The recording takes a picture every 4 frames at scale 2. It starts after 30 frames, once the
    // display has settled at airspeed 0.
    run({"asi 0", "on", "frames 30", "record flight.gif 4 2"});
    const std::vector<uint8_t> still = DisplayAtScale(2);
    // A still display for 12 frames, then the airspeed rises over 8 frames and stays.
    run({"frames 12", "asi 2000", "frames 8", "frames 20"});
    const std::vector<uint8_t> last = DisplayAtScale(2);
    // Frames after "stop" change the display, so the last picture proves that they were not
    // recorded.
    run({"stop", "asi 0", "frames 20"});

    GifPlayback gif;
    ASSERT_TRUE(PlayGif(s.BaseDir + "/flight.gif", gif));
    EXPECT_EQ(gif.Width, 320);
    EXPECT_EQ(gif.Height, 240);
    ASSERT_GE(gif.Frames.size(), 3u);
    // The start and 12 still frames (three pictures of 100 ms) make one picture of 400 ms.
    EXPECT_EQ(gif.Frames.front(), still);
    EXPECT_EQ(gif.Delays.front(), 40);
    // 11 pictures in all (the start and one after every 4 of 40 frames), 100 ms each.
    int total = 0;
    for (const int d : gif.Delays) total += d;
    // The start picture plus 40 frames / 4 gives 11 pictures of 10 hundredths each. Identical
    // pictures are merged by adding their delays, so the total is unchanged.
    EXPECT_EQ(total, 11 * 10);
    EXPECT_EQ(gif.Frames.back(), last) << "nothing after 'stop'";
    EXPECT_NE(gif.Frames.back(), still);
    EXPECT_EQ(FilesIn(s.BaseDir), std::vector<std::string>{"flight.gif"});
}

// The command line, as a user meets it.
Outcome RunHeadless(const std::string& arguments) {
    // This wrapper fixes the directory, so each call below runs in a new directory.
    return ::RunHeadless(TestDir(), arguments);
}

TEST(HeadlessDriver, TheCommandLineAnswersAsCommandLineToolsDo) {
    const std::string demo = std::string(KDR7_SOURCE_DIR) + "/frontends/common/demo-flight.txt";
    const struct {
        std::string arguments;
        // 0 means success, 2 means a wrong command line and 1 means a failure while running.
        int exit;
        const char* out; // the start of standard output
        const char* err; // found in standard error
    } cases[] = {
        {"--help", 0, "usage: kdr7-headless [--gif FILE.gif", ""},
        {"--version", 0, "kdr7-headless 1.", ""},
        {"", 2, "", "kdr7-headless: no script given\nusage:"},
        {"--frobnicate x", 2, "", "unknown option '--frobnicate'"},
        {"a b c", 2, "", "too many arguments"},
        {"--every 5 " + demo, 2, "", "'--every' and '--scale' need '--gif'"},
        {"--gif x.gif --scale 9 " + demo, 2, "", "'--scale' takes a whole number from 1 to 8"},
        {"/tmp", 1, "", "cannot read script '/tmp': Is a directory"},
        {"/nonexistent/script.txt", 1, "", "No such file or directory"},
        {"- /tmp", 0, "", ""}, // an empty script from standard input
    };
    for (const auto& c : cases) {
        const Outcome run = RunHeadless(c.arguments);
        EXPECT_EQ(run.Exit, c.exit) << c.arguments << "\n" << run.Err;
        EXPECT_EQ(run.Out.rfind(c.out, 0), 0u) << c.arguments << ": " << run.Out;
        EXPECT_NE(run.Err.find(c.err), std::string::npos) << c.arguments << ": " << run.Err;
        // A successful run must write nothing to standard error.
        if (c.exit == 0) { EXPECT_EQ(run.Err, "") << c.arguments; }
    }
    EXPECT_NE(RunHeadless("--help").Out.find("record FILE.gif EVERY SCALE"), std::string::npos);
}

TEST(HeadlessDriver, TheDemoFlightFliesAWholeFlight) {
    std::ifstream script(std::string(KDR7_SOURCE_DIR) + "/frontends/common/demo-flight.txt");
    ASSERT_TRUE(script);
    HeadlessSession s;
    s.BaseDir = TestDir();
    // The flight starts on the flight display, whatever earlier tests left in HomePage.
    Instrument.HomePage = 0; // a fresh program starts on the flight display
    bool timerRan = false, redLamp = false, acknowledged = false, yellowOrRed = false;
    bool timersPage = false, maxValuesPage = false;
    int longestMinutes = 0;
    std::string line, error;
    // Lines are numbered from 1 for the failure message, and each is checked as soon as it runs.
    for (int number = 1; std::getline(script, line); ++number) {
        ASSERT_TRUE(HeadlessCommand(s, line, error)) << "line " << number << ": " << error;
        // Each flag is ORed after every line, so it records whether its condition ever held during
        // the flight, not only at the end.
        timerRan |= Instrument.FlightTimer.Running == 1;
        redLamp |= s.Lamp == LampRed;
        // Acknowledged while the overspeed holds: the lamp is dark with the alarm on.
        acknowledged |= (Instrument.AlarmAcknowledged & 1) && Instrument.AirData.Airspeed > 220 &&
                        s.Lamp == LampMaroon;
        yellowOrRed |= Instrument.AirData.Airspeed > 180;
        timersPage |= Instrument.HomePage == 1 && Instrument.FlightTimer.Running == 1;
        maxValuesPage |= Instrument.HomePage == 2 && Instrument.MaxAirspeed > 220;
        // The longest time seen is kept, so the final check can show that the timer did not reset
        // or run on after the stop.
        longestMinutes = std::max(longestMinutes, int(Instrument.FlightTimer.Minutes));
    }
    EXPECT_TRUE(timerRan);
    EXPECT_TRUE(redLamp) << "the overspeed alarm was raised";
    EXPECT_TRUE(acknowledged) << "and acknowledged";
    EXPECT_TRUE(yellowOrRed);
    EXPECT_TRUE(timersPage);
    EXPECT_TRUE(maxValuesPage);
    // Landed and stopped: the timer stands on the TIMERS page with the flight's time.
    EXPECT_EQ(Instrument.FlightTimer.Running, 0);
    EXPECT_EQ(Instrument.AirData.Airspeed, 0);
    EXPECT_EQ(Instrument.AlarmActive, 0u);
    EXPECT_EQ(s.Lamp, LampMaroon);
    EXPECT_STREQ(CurrentScreenName(), "HomeScreen");
    EXPECT_EQ(Instrument.HomePage, 1);
    EXPECT_GE(Instrument.FlightTimer.Minutes, 15);
    EXPECT_EQ(Instrument.FlightTimer.Minutes, longestMinutes) << "the time stays after the stop";
}

// The real program as a child process, as a user or a shell starts it.
struct Child {
    Child(std::vector<std::string> arguments, std::string in = "/dev/null", std::string out = "")
        : Arguments(std::move(arguments)), Stdin(std::move(in)), Stdout(std::move(out)) {}
    std::vector<std::string> Arguments;
    std::string Stdin;  // empty: closed
    std::string Stdout; // empty: a file beside the error output
    rlim_t FileSizeLimit = RLIM_INFINITY;
};

struct Ended {
    int Status = 0;
    std::string Err;
    // ru_maxrss is reported in kilobytes on Linux.
    long PeakKilobytes = 0; // the most memory the child held
};

pid_t Start(const Child& child, const std::string& errPath) {
    // The program is run from the build tree, so KDR7_BINARY_DIR must point at a built
    // kdr7-headless.
    std::vector<std::string> words = {std::string(KDR7_BINARY_DIR) +
                                      "/frontends/headless/kdr7-headless"};
    words.insert(words.end(), child.Arguments.begin(), child.Arguments.end());
    const std::string out = child.Stdout.empty() ? errPath + ".out" : child.Stdout;
    const pid_t pid = fork();
    // Only the child continues past this line; the parent returns the child's pid.
    if (pid != 0) return pid;
    // As a shell starts it: the signals at their defaults, whatever the test runner set.
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGXFSZ}) signal(s, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    // An empty mask unblocks every signal the test runner may have blocked.
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (child.FileSizeLimit != RLIM_INFINITY) {
        // Both the soft and the hard limit are set, so the program cannot raise the limit back.
        const rlimit limit = {child.FileSizeLimit, child.FileSizeLimit};
        setrlimit(RLIMIT_FSIZE, &limit);
        signal(SIGXFSZ, SIG_IGN); // the write fails instead, as on a full disk
    }
    // After fd 0 is closed, open takes the lowest free descriptor, which is 0, so any other result
    // is a setup failure. With Stdin empty, fd 0 stays closed.
    close(0);
    if (!child.Stdin.empty() && open(child.Stdin.c_str(), O_RDONLY) != 0) _exit(126);
    // Exit code 126 marks a setup failure in the child, and 127 marks an exec that failed. This
    // separates both from the program's own 0, 1 and 2.
    if (!freopen(out.c_str(), "w", stdout) || !freopen(errPath.c_str(), "w", stderr)) _exit(126);
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
}

Ended Wait(pid_t pid, const std::string& errPath) {
    Ended ended;
    rusage usage{};
    // wait4 returns the exit status and the child's resource use together, so the peak memory is
    // that of this child alone.
    wait4(pid, &ended.Status, 0, &usage);
    ended.PeakKilobytes = usage.ru_maxrss;
    ended.Err = ReadFile(errPath);
    return ended;
}

void WriteFile(const std::string& path, const std::string& text, mode_t mode = 0644) {
    std::ofstream(path) << text;
    // The mode is set after writing, so a read-only file still gets its content.
    chmod(path.c_str(), mode);
}

TEST(HeadlessDriver, UnderAbuseEveryFailureIsOneLineAndLeavesNothingBehind) {
    const std::string longName = std::string(247, 'z') + ".png"; // 251 bytes, as a folder allows
    const struct {
        const char* what;
        std::string script; // in the test's folder, as "script"
        std::function<Child(const std::string& dir, const std::string& out)> child;
        // prepare runs after the script is written, and check runs after the child has ended.
        // Either may be null.
        std::function<void(const std::string& dir, const std::string& out)> prepare;
        int exit;
        // The test folder's path is removed before comparing, so the expected text can start with
        // "/script".
        std::string err;                // the start of standard error, without the folder's name
        std::vector<std::string> after; // the output folder's files afterwards
        std::function<void(const std::string& dir, const std::string& out)> check;
    } cases[] = {
        {"standard input a folder",
         "",
         [](auto& dir, auto& out) {
             return Child{{"-", out}, dir};
         },
         nullptr,
         1,
         "kdr7-headless: cannot read script '-': Is a directory",
         {},
         nullptr},
        {"standard input closed",
         "",
         [](auto&, auto& out) {
             return Child{{"-", out}, ""};
         },
         nullptr,
         1,
         "kdr7-headless: cannot read script '-': Bad file descriptor",
         {},
         nullptr},
        {"an endless line",
         "",
         [](auto&, auto& out) {
             return Child{{"/dev/zero", out}};
         },
         nullptr,
         1,
         "/dev/zero: line 1: longer than 65536 bytes",
         {},
         nullptr},
        {"an endless line on standard input",
         "",
         [](auto&, auto& out) {
             return Child{{"-", out}, "/dev/zero"};
         },
         nullptr,
         1,
         "-: line 1: longer than 65536 bytes",
         {},
         nullptr},
        {"a line of a gigabyte after good ones",
         "on\nshot a.png\n",
         [](auto& dir, auto& out) {
             return Child{{dir + "/script", out}};
         },
         [](auto& dir, auto&) { EXPECT_EQ(truncate((dir + "/script").c_str(), 1 << 30), 0); },
         1,
         "/script: line 3: longer than 65536 bytes",
         {"a.png"},
         nullptr},
        {"standard output by its name, a link to the file it is",
         "on\nshot /dev/stdout\n",
         [](auto& dir, auto& out) {
             // /dev/stdout names the child's own standard output file here. Bytes 1 to 3 of a PNG
             // read "PNG", which proves the picture went there.
             return Child({dir + "/script", out}, "/dev/null", dir + "/picture");
         },
         nullptr,
         0,
         "",
         {},
         [](auto& dir, auto&) { EXPECT_EQ(ReadFile(dir + "/picture").substr(1, 3), "PNG"); }},
        {"the longest name a folder allows",
         "on\nshot " + longName + "\n",
         [](auto& dir, auto& out) {
             return Child{{dir + "/script", out}};
         },
         nullptr,
         0,
         "",
         {longName},
         nullptr},
        {"links are written through",
         "on\nshot link.png\nshot dangling.png\n",
         [](auto& dir, auto& out) {
             return Child{{dir + "/script", out}};
         },
         [](auto& dir, auto& out) {
             fs::create_directory(dir + "/elsewhere");
             WriteFile(dir + "/elsewhere/real.png", "older");
             // One link is relative and points to a file that exists. The other is absolute and
             // points to one that does not. Writing must go through both, and the links must stay
             // links.
             fs::create_symlink("../elsewhere/real.png", out + "/link.png");
             fs::create_symlink(dir + "/elsewhere/new.png", out + "/dangling.png");
         },
         0,
         "",
         {"dangling.png", "link.png"},
         [](auto& dir, auto& out) {
             EXPECT_TRUE(fs::is_symlink(out + "/link.png")) << "the link stays a link";
             EXPECT_EQ(ReadFile(dir + "/elsewhere/real.png").substr(1, 3), "PNG");
             EXPECT_EQ(ReadFile(dir + "/elsewhere/new.png").substr(1, 3), "PNG");
             EXPECT_EQ(FilesIn(dir + "/elsewhere"),
                       (std::vector<std::string>{"new.png", "real.png"}));
         }},
        {"a read-only file",
         "on\nshot ro.png\n",
         [](auto& dir, auto& out) {
             return Child{{dir + "/script", out}};
         },
         [](auto&, auto& out) { WriteFile(out + "/ro.png", "older", 0444); },
         1,
         "/script: line 2: cannot write '",
         {"ro.png"},
         [](auto&, auto& out) { EXPECT_EQ(ReadFile(out + "/ro.png"), "older"); }},
        {"a full disk during a recording",
         "asi 0\non\nrecord g.gif 1 8\nasi 3000\nframes 50\nshot after.png\n",
         [](auto& dir, auto& out) {
             Child c{{dir + "/script", out}};
             c.FileSizeLimit = 16 * 1024;
             return c;
         },
         nullptr,
         1,
         "/script: line 5: cannot write '",
         {},
         nullptr},
        {"a recording into /dev/full",
         "asi 0\non\nrecord /dev/full 1 8\nasi 3000\nframes 50\nshot after.png\n",
         [](auto& dir, auto& out) {
             return Child{{dir + "/script", out}};
         },
         nullptr,
         1,
         "/script: line 5: cannot write '/dev/full': No space left on device",
         {},
         nullptr},
        {"--help on a full standard output",
         "",
         [](auto&, auto&) {
             return Child{{"--help"}, "/dev/null", "/dev/full"};
         },
         nullptr,
         1,
         "kdr7-headless: cannot write the standard output: No space left on device",
         {},
         nullptr},
        {"--version on a full standard output",
         "",
         [](auto&, auto&) {
             return Child{{"--version"}, "/dev/null", "/dev/full"};
         },
         nullptr,
         1,
         "kdr7-headless: cannot write the standard output: No space left on device",
         {},
         nullptr},
    };
    for (const auto& c : cases) {
        // Each case gets its own folder. The output folder inside it is the one whose files are
        // listed afterwards.
        const std::string dir = TestDir(), out = dir + "/out";
        fs::create_directory(out);
        std::ofstream(dir + "/script") << c.script;
        if (c.prepare) c.prepare(dir, out);
        const Ended run = Wait(Start(c.child(dir, out), dir + "/err"), dir + "/err");
        ASSERT_TRUE(WIFEXITED(run.Status)) << c.what;
        EXPECT_EQ(WEXITSTATUS(run.Status), c.exit) << c.what << ": " << run.Err;
        // The message, the folder's name taken out, on one line of its own.
        std::string err = run.Err;
        // Every occurrence of the folder's path is erased, since messages may quote it more than
        // once.
        for (size_t at; (at = err.find(dir)) != std::string::npos;) err.erase(at, dir.size());
        EXPECT_EQ(err.rfind(c.err, 0), 0u) << c.what << ": " << run.Err;
        // A failure prints exactly one line, and a success prints nothing.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), c.exit == 0 ? 0 : 1) << run.Err;
        EXPECT_EQ(FilesIn(out), c.after) << c.what; // the hidden ones too
        if (c.check) c.check(dir, out);
        // The limit is 64 MiB, so even a gigabyte or an endless input must be read without being
        // held whole.
        EXPECT_LT(run.PeakKilobytes, 64 * 1024) << c.what << ": memory stays small";
    }
}

// True once a file of the driver's own (".kdr7-...") is being written in dir, within a bound
// generous enough for the busiest machine.
bool WaitForAFileBeingWritten(const std::string& dir) {
    // This is at most 12000 tries, 10 ms apart, which is about two minutes.
    for (int i = 0; i < 12000; ++i) {
        for (const std::string& name : FilesIn(dir))
            if (name.rfind(".kdr7-", 0) == 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(HeadlessDriver, AStoppedRecordingRemovesItsUnfinishedFileAndDiesOfTheSignal) {
    // A recording far longer than any test waits, started by a line or by the command line.
    std::string ticks;
    // 100 lines of ten million ticks each make the recording run far past any wait in this test.
    for (int i = 0; i < 100; ++i) ticks += "ticks 10000000\n";
    for (const int sig : {SIGINT, SIGTERM, SIGHUP})
        for (const bool option : {false, true}) {
            const std::string dir = TestDir(), out = dir + "/out";
            fs::create_directory(out);
            std::ofstream(dir + "/script") << "asi 0\non\n"
                                           << (option ? "" : "record g.gif 1 1\n") << ticks;
            // A finished g.gif already exists, so the test can show that an interrupted recording
            // leaves it untouched.
            WriteFile(out + "/g.gif", "older");
            const pid_t pid = Start(option ? Child({"--gif", out + "/g.gif", dir + "/script", out})
                                           : Child({dir + "/script", out}),
                                    dir + "/err");
            const bool writing = WaitForAFileBeingWritten(out);
            // If no write ever started, the child is killed outright, so it cannot run on after
            // the failed assertion below.
            kill(pid, writing ? sig : SIGKILL);
            const Ended run = Wait(pid, dir + "/err");
            ASSERT_TRUE(writing) << "the recording never started: " << run.Err;
            // The process must end by the signal itself, not by an exit, after removing only its
            // unfinished file.
            ASSERT_TRUE(WIFSIGNALED(run.Status)) << strsignal(sig) << ": " << run.Err;
            EXPECT_EQ(WTERMSIG(run.Status), sig);
            EXPECT_EQ(FilesIn(out), std::vector<std::string>{"g.gif"}) << strsignal(sig);
            EXPECT_EQ(ReadFile(out + "/g.gif"), "older");
        }
}

} // namespace
