// The "expect" lines of the script language and the driver as a test runner, as a test engineer
// meets them: kdr7-headless run on scripts, its messages, the pictures it leaves, its exit status
// and its JUnit report.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "frontends/common/script.h"
#include "frontends/common/script_player.h"

#include "test_files.h"

namespace fs = std::filesystem;

namespace {

// Each case is run in its own directory from this call, so the pictures listed afterwards belong
// to that run only.
std::string TestDir() {
    return FreshTestDir("expect_test");
}

// Only .png file names are kept, without their directory. They are sorted so the comparison with a
// case's expected list does not depend on directory order.
std::vector<std::string> PicturesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".png") names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string ScreenCase(const std::string& name) {
    // A stored screen script is read by name from the source tree's tests/screens folder.
    return ReadFile(std::string(KDR7_SOURCE_DIR) + "/tests/screens/" + name + ".txt");
}

// SERIAL OUT on in ALT SETUP, back on the flight display: a sentence every frame.
const std::string SerialOn = "asi 0\non\nframes 30\nknob\nknob\n-\nknob\n+\nknob\nleft\nleft\n";

TEST(Expect, ScriptsWhoseExpectationsHoldOrFail) {
    const std::string menu = "on\nknob\nframes 1\n"; // MAIN MENU on its first entry
    const std::string timers = ScreenCase("timers_page");
    const long timerLine = 13 + std::count(timers.begin(), timers.end(), '\n') + 1;
    // Messages must appear in standard error in the order given, with anything allowed between
    // them. Pictures are the exact sorted list of files written beside the script: one
    // case.line-N.png for each failed expectation.
    const struct {
        const char* what;
        std::string script;
        const char* options;
        int exit;
        std::vector<std::string> messages; // each in standard error, in this order
        std::vector<std::string> pictures; // written beside the script
    } cases[] = {
        {"every kind holds",
         menu + "expect screen MainMenuScreen\n"
                "expect text \"MAIN MENU\"\n"
                "expect text \"MAIN MENU\" at 72 0 selected  # the header is red\n"
                "expect text \"EXIT\" at 9 104\n"
                "expect pixel 72 3 9\nexpect pixel 72 3 #FF0000\nexpect pixel 0 119 0\n"
                "expect lamp maroon\nexpect comms count 0\n",
         "",
         0,
         {},
         {}},
        {"a menu row's label and value read as one text; the selected row is red",
         "on\nknob\nknob\nframes 1\nexpect screen AltSetupScreen\n"
         "expect text \"ALTITUDE UNIT: ft\" at 0 26 selected\n"
         "expect text \"PRESSURE UNIT:mb\"\nexpect text \"mb\"\n",
         "",
         0,
         {},
         {}},
        {"the last Communications line and the count",
         SerialOn + "frames 3\nexpect comms \"#AL +00000T+25D1\"\n",
         "",
         0,
         {},
         {}},
        {"the flight timer on the TIMERS page",
         ScreenCase("timers_page") + "expect timer \"1:23\"\n",
         "",
         0,
         {},
         {}},
        {"the alarm lamp", ScreenCase("flight_top_alarm") + "expect lamp red\n", "", 0, {}, {}},
        {"each kind fails, names its line, says what was there and the run goes on",
         menu + "expect screen HomeScreen\n"
                "expect text \"MAIN  MENU\"\n"
                "expect text \"MAIN MENU\" at 0 0\n"
                "expect text \"EXIT\" selected\n"
                "expect pixel 72 3 15\n"
                "expect lamp red\n"
                "expect comms \"#AL\"\n"
                "expect comms count 1\n"
                "expect timer \"0:00\"\n",
         "",
         1,
         {"case.txt: line 4: expected screen HomeScreen; the screen is MainMenuScreen "
          "(picture: 'case.line-4.png')",
          "case.txt: line 5: expected text \"MAIN  MENU\"; the display shows 'T' at 0 0 "
          "(selected colour), 'ovek' at 15 0, 'MAIN MENU' at 72 0 (selected colour)",
          "case.txt: line 6: expected text \"MAIN MENU\" at 0 0; the display shows",
          "case.txt: line 7: expected text \"EXIT\" selected; the display shows", "'EXIT' at 9 104",
          "case.txt: line 8: expected pixel 72 3 15; it is 9 (#FF0000)",
          "case.txt: line 9: expected lamp red; the lamp is maroon",
          "case.txt: line 10: expected comms \"#AL\"; the Communications box is empty",
          "case.txt: line 11: expected comms count 1; the box holds 0",
          "case.txt: line 12: expected timer \"0:00\"; the TIMERS page is not showing (the "
          "screen is MainMenuScreen)"},
         {"case.line-10.png", "case.line-11.png", "case.line-12.png", "case.line-4.png",
          "case.line-5.png", "case.line-6.png", "case.line-7.png", "case.line-8.png",
          "case.line-9.png"}},
        {"the last line and the timer as they read",
         SerialOn + "frames 3\nexpect comms \"#AL +00100T+25D1\"\n" + ScreenCase("timers_page") +
             "expect timer \"1:22\"\n",
         "",
         1,
         {"line 13: expected comms \"#AL +00100T+25D1\"; the last line is \"#AL +00000T+25D1\"",
          "line " + std::to_string(timerLine) + ": expected timer \"1:22\"; it reads \"1:23\""},
         {"case.line-13.png", "case.line-" + std::to_string(timerLine) + ".png"}},
        {"--fail-fast stops at the first failure",
         menu + "expect screen HomeScreen\nexpect lamp red\n",
         "--fail-fast",
         1,
         {"case.txt: line 4: expected screen HomeScreen"},
         {"case.line-4.png"}},
        {"a wrong expect line stops the run as any wrong line does, without a picture",
         menu + "expect lamp pink\nexpect lamp red\n",
         "",
         1,
         {"case.txt: line 4: expected 'expect lamp red' or 'expect lamp maroon'"},
         {}},
    };
    for (const auto& c : cases) {
        const std::string dir = TestDir();
        WriteFile(dir + "/case.txt", c.script);
        const Outcome run = RunHeadless(dir, std::string(c.options) + " case.txt");
        EXPECT_EQ(run.Exit, c.exit) << c.what << "\n" << run.Err;
        // from moves past each message that is found, which forces the listed order. A missing
        // message leaves from where it was, so the next message is searched from that same point.
        size_t from = 0;
        for (const std::string& message : c.messages) {
            const size_t at = run.Err.find(message, from);
            EXPECT_NE(at, std::string::npos) << c.what << ": no '" << message << "' in\n"
                                             << run.Err.substr(from);
            if (at != std::string::npos) from = at + message.size();
        }
        // Only a passing run must leave standard error empty; failing runs may print more than the
        // listed messages.
        if (c.exit == 0) { EXPECT_EQ(run.Err, "") << c.what; }
        // A wrong expect line writes no picture, and --fail-fast stops after the first one, so
        // these lists differ from case to case.
        EXPECT_EQ(PicturesIn(dir), c.pictures) << c.what;
        // Each picture is the display at that line, as 'shot' writes it.
        for (const std::string& picture : c.pictures)
            EXPECT_EQ(ReadFile(dir + "/" + picture).rfind("\x89PNG", 0), 0u) << c.what;
    }
    // The picture of a failure is the display as a shot at that line shows it.
    const std::string dir = TestDir();
    WriteFile(dir + "/case.txt", menu + "expect lamp red\nshot shot.png\n");
    EXPECT_EQ(RunHeadless(dir, "case.txt").Exit, 1);
    EXPECT_EQ(ReadFile(dir + "/case.line-4.png"), ReadFile(dir + "/shot.png"));
}

TEST(Expect, AFloodOfFailuresKeepsTheFirstThousandAndCountsTheRest) {
    const std::string dir = TestDir();
    std::string script = "scale 1\n";
    for (int i = 0; i < 1005; ++i) script += "expect lamp red\n";
    WriteFile(dir + "/case.txt", script);
    const Outcome run = RunHeadless(dir, "case.txt");
    EXPECT_EQ(run.Exit, 1);
    EXPECT_NE(run.Err.find("case.txt: line 1001: expected lamp red"), std::string::npos);
    EXPECT_EQ(run.Err.find("line 1002:"), std::string::npos);
    EXPECT_NE(run.Err.find("case.txt: and 5 more failed expectations\n"), std::string::npos);
    // Pictures are written only for the failures that are reported, not for the counted ones.
    EXPECT_EQ(PicturesIn(dir).size(), 1000u);
}

TEST(Expect, TextWritesTheDisplaysTextsInReadingOrder) {
    const std::string dir = TestDir();
    WriteFile(dir + "/case.txt", ScreenCase("timers_page") + "text texts.txt\n");
    ASSERT_EQ(RunHeadless(dir, "case.txt").Exit, 0);
    // Texts come out in reading order, one per line. The timer "1:23" appears as three separate
    // texts, "1", ":" and "23", at increasing x.
    EXPECT_EQ(ReadFile(dir + "/texts.txt"), "47 5 9 15 TIMERS\n"
                                            "0 40 9 229 FLIGHT:\n"
                                            "85 40 9 15 1\n"
                                            "95 40 9 15 :\n"
                                            "102 40 9 15 23\n");
}

// A JUnit file as CI systems read it: valid against the schema the test carries.
bool ValidJunit(const std::string& path, std::string& complaint) {
    const std::string schema = std::string(KDR7_SOURCE_DIR) + "/tests/junit/junit.xsd";
    const std::string out = path + ".xmllint";
    // xmllint runs through the shell with its error output sent to path.xmllint, so the reason for
    // a rejection can be read back into complaint.
    const int status = std::system(
        ("xmllint --noout --schema '" + schema + "' '" + path + "' 2>'" + out + "'").c_str());
    complaint = ReadFile(out);
    // The check passes only on a normal exit with status 0. A shell that cannot find xmllint exits
    // non-zero, so that case counts as invalid too.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(Expect, TheJunitReportHasATestCasePerScriptAndASummary) {
    const std::string dir = TestDir();
    WriteFile(dir + "/pass.txt", "on\nframes 1\nexpect screen HomeScreen\n");
    WriteFile(dir + "/fail.txt", "on\nframes 1\nexpect lamp red\nexpect text \"X & <Y>\"\n");
    WriteFile(dir + "/wrong.txt", "on\nexpect nothing\n");
    // gone.txt does not exist. fail.txt counts as a failure, while wrong.txt and gone.txt count as
    // errors. The summary line counts failures and errors together as 3 failed, but the report
    // keeps them apart: failures 1, errors 2.
    const Outcome run = RunHeadless(dir, "--junit report.xml pass.txt fail.txt wrong.txt gone.txt");
    EXPECT_EQ(run.Exit, 1) << run.Err;
    EXPECT_EQ(run.Out, "1 passed, 3 failed\n");
    std::string complaint;
    EXPECT_TRUE(ValidJunit(dir + "/report.xml", complaint)) << complaint;
    const std::string xml = ReadFile(dir + "/report.xml");
    // Messages in the report are XML-escaped: the quotes, ampersand and angle brackets of "X &
    // <Y>" appear as entities, and single quotes as &apos;.
    for (const char* part : {
             "<testsuites tests=\"4\" failures=\"1\" errors=\"2\">",
             "<testcase name=\"pass.txt\" classname=\"kdr7-headless\"/>",
             "<testcase name=\"fail.txt\" classname=\"kdr7-headless\">\n"
             "      <failure message=\"line 3: expected lamp red; the lamp is maroon (picture: "
             "&apos;fail.line-3.png&apos;)\" type=\"expect\">",
             "<failure message=\"line 4: expected text &quot;X &amp; &lt;Y&gt;&quot;; the display "
             "shows",
             "<testcase name=\"wrong.txt\" classname=\"kdr7-headless\">\n"
             "      <error message=\"line 2: unknown expectation &apos;nothing&apos;",
             "<testcase name=\"gone.txt\" classname=\"kdr7-headless\">\n"
             "      <error message=\"cannot read script &apos;gone.txt&apos;: No such file",
         })
        EXPECT_NE(xml.find(part), std::string::npos) << part << "\nin\n" << xml;
    EXPECT_TRUE(fs::exists(dir + "/fail.line-3.png"));

    // The schema is not one that takes anything: a test case without its name is refused.
    std::string broken = xml;
    // The 16 characters removed are name="pass.txt" plus the blank after it. This leaves a
    // testcase with no name, which the schema must refuse.
    broken.replace(broken.find("name=\"pass.txt\" "), 16, "");
    WriteFile(dir + "/broken.xml", broken);
    EXPECT_FALSE(ValidJunit(dir + "/broken.xml", complaint));
}

TEST(Expect, EveryScriptOfAJunitRunStartsOnAFreshInstrument) {
    const std::string dir = TestDir();
    // The TIMERS page stays turned through "on"; a fresh program starts on the flight display.
    WriteFile(dir + "/timers.txt", ScreenCase("timers_page") + "expect timer \"1:23\"\n");
    WriteFile(dir + "/fresh.txt", "on\nframes 1\nexpect text \"mph\"\nexpect text \"1013\"\n");
    // timers.txt runs twice with fresh.txt between the two runs. fresh.txt passing means it sees
    // the flight display's "mph" and "1013" rather than the TIMERS page. The second timers.txt
    // passing means it still reads "1:23".
    const Outcome run = RunHeadless(dir, "--junit report.xml timers.txt fresh.txt timers.txt");
    EXPECT_EQ(run.Exit, 0) << run.Err;
    EXPECT_EQ(run.Out, "3 passed, 0 failed\n");
    EXPECT_EQ(run.Err, "");
    std::string complaint;
    EXPECT_TRUE(ValidJunit(dir + "/report.xml", complaint)) << complaint;
    // In one run the second would see the TIMERS page.
    WriteFile(dir + "/both.txt", ReadFile(dir + "/timers.txt") + ReadFile(dir + "/fresh.txt"));
    // Exit status 1 shows that the separation above comes from the reset before each script, not
    // from the scripts themselves.
    EXPECT_EQ(RunHeadless(dir, "both.txt").Exit, 1);
}

TEST(Expect, ExpectLinesReadBackAsWritten) {
    for (const char* line : {
             "expect screen AltSetupScreen",
             "expect text \"SERIAL OUT: OFF\"",
             "expect text \"# not a comment\" at 0 56 selected",
             "expect text \"say \\\"\\\\\\\" \\x02\"",
             "expect comms \"\\x02ALT 1000\\x03\"",
             "expect comms count 2000",
             "expect lamp red",
             "expect lamp maroon",
             "expect pixel 159 119 229",
             "expect pixel 0 0 #80FF0A",
             "expect timer \"12:05\"",
         }) {
        ScriptCommand command;
        std::string error;
        ASSERT_TRUE(ParseScriptLine(line, command, error)) << line << ": " << error;
        EXPECT_EQ(command.Op, ScriptOp::Expect) << line;
        // Parsing and then printing must reproduce each line exactly, including escapes, hex bytes
        // and a # inside quotes.
        EXPECT_EQ(ScriptLine(command), line);
    }
    ScriptCommand command;
    std::string error;
    // Here selected comes before at, with extra blanks and a trailing comment, so the parsed
    // fields are checked directly instead of round-tripped.
    ASSERT_TRUE(ParseScriptLine("expect text \"a b\"   selected at 3 4 # why", command, error));
    EXPECT_EQ(command.Expect.Text, "a b");
    EXPECT_TRUE(command.Expect.Selected && command.Expect.At);
    EXPECT_EQ(command.Expect.X, 3);
    EXPECT_EQ(command.Expect.Y, 4);
    ASSERT_TRUE(ParseScriptLine("expect pixel 1 2 #00FF00 # green", command, error));
    // A #RRGGBB colour sets ByRgb and stores the colour as the number 0xRRGGBB.
    EXPECT_TRUE(command.Expect.ByRgb);
    EXPECT_EQ(command.Expect.Rgb, 0x00FF00u);
}

// A step of the window's player as a line: an expectation with its line number.
std::string Described(const ScriptPlayer& player, const ScriptPlayer::Step& step) {
    // Expectations print with the source line number the player kept for them. The player's Frame
    // step prints as "frame". Any other step is turned back into a ScriptCommand from Op, Event
    // and Value and printed as a script line.
    if (step.Op == ScriptOp::Expect)
        return "line " + std::to_string(player.LineOf(step)) + ": " +
               ExpectationLine(player.ExpectationOf(step));
    if (step.Op == ScriptPlayer::Frame) return "frame";
    ScriptCommand command;
    command.Op = step.Op;
    command.Event = step.Event;
    command.Value = step.Value;
    return ScriptLine(command);
}

TEST(Expect, TheWindowsPlayerTakesExpectationsInTheirPlace) {
    ScriptPlayer player;
    std::istringstream script("on\nexpect screen HomeScreen\nframes 2\n\nexpect lamp red\n");
    std::string error;
    ASSERT_TRUE(player.Load(script, error)) << error;
    player.Start(false);
    std::vector<std::string> steps;
    while (player.Playing()) {
        const ScriptPlayer::Step step = player.Peek();
        steps.push_back(Described(player, step));
        player.Pop();
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"on", "line 2: expect screen HomeScreen", "frame",
                                               "frame", "line 5: expect lamp red"}));

    // A script holding only an expectation and a comment still loads, but gives the player nothing
    // to play.
    std::istringstream onlyExpectations("expect lamp red\n# nothing to play\n");
    ASSERT_TRUE(player.Load(onlyExpectations, error));
    EXPECT_TRUE(player.Empty());
}

TEST(Expect, WrongExpectLinesSayWhatIsExpected) {
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"expect", "expected one of: expect screen NAME"},
        {"expect colour red", "unknown expectation 'colour'"},
        {"expect screen", "expected 'expect screen NAME'"},
        {"expect screen A B", "unexpected 'B'"},
        {"expect text MAIN", "expected 'expect text \"S\" [at X Y] [selected]'"},
        {"expect text \"MAIN", "a text without its closing '\"'"},
        {"expect text \"A\\q\"", "in a text, '\\' comes before"},
        {"expect text \"A\"B", "a blank after a text's closing '\"'"},
        {"expect text \"A\" at 3", "unexpected 'at'"},
        {"expect text \"A\" at x 3", "expected a whole number from -32768 to 32767, got 'x'"},
        {"expect text \"A\" bold", "unexpected 'bold'"},
        {"expect comms count", "expected 'expect comms count N'"},
        {"expect comms count 2001", "expected a whole number from 0 to 2000"},
        {"expect lamp", "expected 'expect lamp red' or 'expect lamp maroon'"},
        {"expect pixel 160 0 1", "expected a whole number from 0 to 159, got '160'"},
        {"expect pixel 0 0 246", "expected a whole number from 0 to 245, got '246'"},
        {"expect pixel 0 0 #12345", "expected 'expect pixel X Y INDEX|#RRGGBB'"}, // a comment
        {"expect pixel 0 0 #GG0000", "expected 'expect pixel X Y INDEX|#RRGGBB'"},
        {"expect pixel 0 0 red", "expected a whole number from 0 to 245, got 'red'"},
        {"expect timer 1:23", "expected 'expect timer \"H:MM\"'"},
    };
    for (const auto& c : cases) {
        ScriptCommand command;
        std::string error;
        // Each line must be rejected, and the error only has to contain the listed fragment. The
        // fragments show the ranges the parser enforces: text positions from -32768 to 32767,
        // pixel x up to 159, colour index up to 245, and comms count up to 2000.
        EXPECT_FALSE(ParseScriptLine(c.line, command, error)) << c.line;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.line << ": " << error;
    }
}

} // namespace
