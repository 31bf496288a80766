// kdr7-headless: runs the instrument without a window from a script of inputs.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "frontends/common/output_file.h"
#include "frontends/common/script.h"
#include "frontends/headless/driver.h"
#include "frontends/headless/junit_report.h"

namespace {

const char* const Synopsis =
    "usage: kdr7-headless [--gif FILE.gif [--every N] [--scale S]] SCRIPT [OUTPUT-DIR]\n"
    "       kdr7-headless --junit REPORT.xml SCRIPT...\n"
    "       kdr7-headless --help | --version\n";

const char* const Options =
    "Runs SCRIPT ('-' reads standard input) against the instrument, writing the files it names\n"
    "into OUTPUT-DIR (default: the current directory). Exits 0 when the whole script ran, 1 when\n"
    "a line is wrong or a file cannot be read or written (the message names the line), when an\n"
    "expectation failed and when this text cannot be written, 2 on a wrong command line.\n"
    "Stopped by SIGINT, SIGTERM or SIGHUP, it first removes the files it had not finished.\n"
    "\n"
    "With --junit, runs every SCRIPT, each from a freshly started instrument, writing their files\n"
    "into the current directory; writes REPORT.xml as JUnit XML (a test case per script, its\n"
    "failed expectations and errors with their lines) and prints 'N passed, N failed'. Exits 0\n"
    "when every script passed, 1 otherwise.\n"
    "\n"
    "Options:\n"
    "  --fail-fast      stop a script at its first failed expectation (with either form)\n"
    "  --junit FILE     the test runner: see above\n"
    "  --gif FILE.gif   record the whole script as an animated GIF (as 'record' on its first\n"
    "                   line); FILE.gif is taken from the current directory\n"
    "  --every N        one picture after every N frames (default 10)\n"
    "  --scale S        pixels per display pixel in the GIF (default 2)\n"
    "  --help           this text\n"
    "  --version        the program's version\n"
    "\n";

// Writes the message, the synopsis and a hint to standard error, and returns 2, which main returns
// as the exit status for a wrong command line.
int UsageError(const std::string& message) {
    fprintf(stderr, "kdr7-headless: %s\n%sTry 'kdr7-headless --help' for more.\n", message.c_str(),
            Synopsis);
    return 2;
}

// The exit status after an answer on standard output: 1, with a message, when it could not all be
// written (a full disk, a closed pipe), as for any other file.
int StandardOutputWritten() {
    // Flushing first makes a failure in still-buffered output show up here. ferror also catches an
    // earlier failed write, even when this flush succeeds.
    if (fflush(stdout) == 0 && !ferror(stdout)) return 0;
    fprintf(stderr, "kdr7-headless: cannot write the standard output: %s\n", strerror(errno));
    return 1;
}

// Where a script's failed expectations leave their pictures: beside the script, named after it
// without its extension ("flight.txt" -> "flight.line-12.png"); standard input's in its output
// folder as "stdin.line-12.png".
std::string FailurePictures(const std::string& script, const std::string& baseDir) {
    // For example, "scripts/flight.txt" gives "scripts/flight". A dot must come after the last
    // slash and not directly after it, so "a.b/flight" and "scripts/.rc" stay as they are.
    if (script == "-") return baseDir + "/stdin";
    const size_t slash = script.rfind('/');
    const size_t dot = script.rfind('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash + 1)
               ? script.substr(0, dot)
               : script;
}

// Runs one script file ('-': standard input), saying on standard error what went wrong and
// what failed, each named by the script ("flight.txt: line 12: ..."). False, with the message
// in error, when it could not be run to its end; its failed expectations are in the session.
bool RunScript(const std::string& scriptName, HeadlessSession& session, std::string& error) {
    session.FailurePictures = FailurePictures(scriptName, session.BaseDir);
    // Descriptor 0 is standard input, read directly when the name is "-".
    const int fd = scriptName == "-" ? 0 : open(scriptName.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info;
    // Short-circuiting means errno comes from open when it failed, and from fstat otherwise. A
    // directory opens read-only without complaint but cannot be read as a script, so EISDIR is
    // chosen explicitly.
    const int unreadable = fd < 0 || fstat(fd, &info) != 0 ? errno
                           : S_ISDIR(info.st_mode)         ? EISDIR
                                                           : 0;
    if (unreadable != 0) {
        error = "cannot read script '" + scriptName + "': " + strerror(unreadable);
        fprintf(stderr, "kdr7-headless: %s\n", error.c_str());
        // The test fd > 0 means standard input (descriptor 0) is never closed. When open failed,
        // there is nothing to close.
        if (fd > 0) close(fd);
        return false;
    }
    ScriptInput input(fd);
    std::istream in(&input);
    const bool ran = HeadlessScript(session, in, error);
    if (fd > 0) close(fd);
    // Failed expectations are reported even when the script stopped early, ahead of the message
    // that stopped it.
    for (const std::string& failure : session.Failures)
        fprintf(stderr, "%s: %s\n", scriptName.c_str(), failure.c_str());
    if (session.FailuresLeftOut > 0)
        fprintf(stderr, "%s: and %llu more failed expectations\n", scriptName.c_str(),
                static_cast<unsigned long long>(session.FailuresLeftOut));
    if (ran) return true;
    // ScriptInput keeps the errno of a failed read, so a read error is named in the message rather
    // than looking like a short script.
    if (input.ReadErrno != 0) error += std::string(": ") + strerror(input.ReadErrno);
    fprintf(stderr, "%s: %s\n", scriptName.c_str(), error.c_str());
    return false;
}

} // namespace

int main(int argc, char** argv) {
    std::string gif, junit;
    long every = 10, scale = 2;
    bool gifOptions = false, failFast = false;
    std::vector<std::string> positional;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // A lone "-" has size 1, so it is taken as a script (standard input), not as an option.
        // After "--", every argument is positional.
        if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            if (arg == "--") {
                optionsEnded = true;
                continue;
            }
            if (arg == "--help" || arg == "-h") {
                printf("%s\n%s%s", Synopsis, Options, HeadlessUsage().c_str());
                return StandardOutputWritten();
            }
            if (arg == "--version") {
                printf("kdr7-headless %s\n", KDR7_VERSION);
                return StandardOutputWritten();
            }
            if (arg == "--fail-fast") {
                failFast = true;
                continue;
            }
            // --name VALUE or --name=VALUE
            std::string name = arg, value;
            // The argument splits at its first '=': "--every=5" gives name "--every" and value
            // "5". "--fail-fast=1" or "--help=x" matches none of the names and is reported as
            // unknown.
            const size_t equals = arg.find('=');
            if (equals != std::string::npos) {
                name = arg.substr(0, equals);
                value = arg.substr(equals + 1);
            }
            if (name != "--gif" && name != "--every" && name != "--scale" && name != "--junit")
                return UsageError("unknown option " + QuotedForMessage(arg));
            if (equals == std::string::npos) {
                // The next argument is taken whatever it looks like: "--gif --every" makes
                // "--every" the file name.
                if (i + 1 == argc) return UsageError("'" + name + "' needs a value");
                value = argv[++i];
            }
            // ParseScriptNumber's own message is dropped; the usage message built below names the
            // accepted range instead.
            std::string ignored; // the option's own message says more
            if (name == "--junit") {
                if (value.empty()) return UsageError("'--junit' needs a file name");
                junit = value;
            } else if (name == "--gif") {
                if (value.empty()) return UsageError("'--gif' needs a file name");
                gif = value;
            } else if (name == "--every") {
                if (!ParseScriptNumber(value, 1, ScriptMaxRecordEvery, every, ignored))
                    return UsageError("'--every' takes a whole number from 1 to " +
                                      std::to_string(ScriptMaxRecordEvery) + ", not " +
                                      QuotedForMessage(value));
                // Checked only after every argument is read, since "--gif" may come after
                // "--every" or "--scale".
                gifOptions = true;
            } else {
                if (!ParseScriptNumber(value, 1, ScriptMaxGifScale, scale, ignored))
                    return UsageError("'--scale' takes a whole number from 1 to " +
                                      std::to_string(ScriptMaxGifScale) + ", not " +
                                      QuotedForMessage(value));
                gifOptions = true;
            }
            continue;
        }
        // junit is checked as each positional arrives, so with more than two scripts "--junit"
        // must come before the third. Without it, SCRIPT and OUTPUT-DIR are the only positionals.
        if (positional.size() == 2 && junit.empty()) return UsageError("too many arguments");
        positional.push_back(arg);
    }
    if (positional.empty()) return UsageError("no script given");
    if (gifOptions && gif.empty()) return UsageError("'--every' and '--scale' need '--gif'");
    if (!junit.empty() && !gif.empty())
        return UsageError("'--gif' and '--junit' do not go together");
    // Installed before any script runs or any recording starts, so every output file is covered.
    RemoveOutputFilesOnSignals();

    if (!junit.empty()) {
        std::vector<ScriptOutcome> outcomes;
        size_t passed = 0;
        for (const std::string& script : positional) {
            // Each script starts from a fresh instrument with its own session, whose BaseDir is
            // left at its default, so earlier scripts cannot change what later ones see.
            FreshProgramState();
            HeadlessSession session;
            session.FailFast = failFast;
            ScriptOutcome outcome;
            outcome.Script = script;
            // The boolean result is not used: the outcome counts as an error only through a
            // non-empty outcome.Error.
            RunScript(script, session, outcome.Error);
            outcome.Failures = session.Failures;
            // The count of failures that were not kept becomes one more failure line, so the
            // report shows how many were left out.
            if (session.FailuresLeftOut > 0)
                outcome.Failures.push_back("and " + std::to_string(session.FailuresLeftOut) +
                                           " more failed expectations");
            passed += outcome.Passed() ? 1 : 0;
            outcomes.push_back(outcome);
        }
        const std::string report = JunitReport(outcomes);
        std::string reason;
        // When the report cannot be written, the run exits 1 without printing the passed and
        // failed summary.
        if (!WriteWholeFile(junit, report.data(), report.size(), reason)) {
            fprintf(stderr, "kdr7-headless: cannot write %s: %s\n",
                    QuotedForMessage(junit, 200).c_str(), reason.c_str());
            return 1;
        }
        printf("%zu passed, %zu failed\n", passed, outcomes.size() - passed);
        // Exits 1 when any script did not pass or when the summary line could not be written.
        return StandardOutputWritten() == 0 && passed == outcomes.size() ? 0 : 1;
    }

    HeadlessSession session;
    session.FailFast = failFast;
    // OUTPUT-DIR exists only in the single-script form; without it, BaseDir keeps its default.
    if (positional.size() == 2) session.BaseDir = positional[1];
    std::string error;
    // The recording starts before the script runs, so the GIF covers the whole script, as if
    // 'record' were its first line.
    if (!gif.empty() && !HeadlessStartRecording(session, gif, every, int(scale), error)) {
        fprintf(stderr, "kdr7-headless: %s\n", error.c_str());
        return 1;
    }
    if (!RunScript(positional[0], session, error)) return 1;
    // A script that ran to its end still exits 1 when any expectation failed.
    return session.Failures.empty() ? 0 : 1;
}
