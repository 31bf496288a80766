// kdr7-headless: runs the instrument without a window from a script of inputs.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>

#include "frontends/common/output_file.h"
#include "frontends/common/script.h"
#include "frontends/headless/driver.h"

namespace {

const char* const Synopsis =
    "usage: kdr7-headless [--gif FILE.gif [--every N] [--scale S]] SCRIPT [OUTPUT-DIR]\n"
    "       kdr7-headless --help | --version\n";

const char* const Options =
    "Runs SCRIPT ('-' reads standard input) against the instrument, writing the files it names\n"
    "into OUTPUT-DIR (default: the current directory). Exits 0 when the whole script ran, 1 when\n"
    "a line is wrong or a file cannot be read or written (the message names the line) and when\n"
    "this text cannot be written, 2 on a wrong command line. Stopped by SIGINT, SIGTERM or\n"
    "SIGHUP, it first removes the files it had not finished.\n"
    "\n"
    "Options:\n"
    "  --gif FILE.gif   record the whole script as an animated GIF (as 'record' on its first\n"
    "                   line); FILE.gif is taken from the current directory\n"
    "  --every N        one picture after every N frames (default 10)\n"
    "  --scale S        pixels per display pixel in the GIF (default 2)\n"
    "  --help           this text\n"
    "  --version        the program's version\n"
    "\n";

int UsageError(const std::string& message) {
    fprintf(stderr, "kdr7-headless: %s\n%sTry 'kdr7-headless --help' for more.\n", message.c_str(),
            Synopsis);
    return 2;
}

// The exit status after an answer on standard output: 1, with a message, when it could not all be
// written (a full disk, a closed pipe), as for any other file.
int StandardOutputWritten() {
    if (fflush(stdout) == 0 && !ferror(stdout)) return 0;
    fprintf(stderr, "kdr7-headless: cannot write the standard output: %s\n", strerror(errno));
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    std::string gif;
    long every = 10, scale = 2;
    bool gifOptions = false;
    std::string positional[2];
    int positionals = 0;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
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
            // --name VALUE or --name=VALUE
            std::string name = arg, value;
            const size_t equals = arg.find('=');
            if (equals != std::string::npos) {
                name = arg.substr(0, equals);
                value = arg.substr(equals + 1);
            }
            if (name != "--gif" && name != "--every" && name != "--scale")
                return UsageError("unknown option " + QuotedForMessage(arg));
            if (equals == std::string::npos) {
                if (i + 1 == argc) return UsageError("'" + name + "' needs a value");
                value = argv[++i];
            }
            std::string ignored; // the option's own message says more
            if (name == "--gif") {
                if (value.empty()) return UsageError("'--gif' needs a file name");
                gif = value;
            } else if (name == "--every") {
                if (!ParseScriptNumber(value, 1, ScriptMaxRecordEvery, every, ignored))
                    return UsageError("'--every' takes a whole number from 1 to " +
                                      std::to_string(ScriptMaxRecordEvery) + ", not " +
                                      QuotedForMessage(value));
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
        if (positionals == 2) return UsageError("too many arguments");
        positional[positionals++] = arg;
    }
    if (positionals == 0) return UsageError("no script given");
    if (gifOptions && gif.empty()) return UsageError("'--every' and '--scale' need '--gif'");

    const std::string& scriptName = positional[0];
    HeadlessSession session;
    if (positionals == 2) session.BaseDir = positional[1];
    const int fd = scriptName == "-" ? 0 : open(scriptName.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info;
    const int unreadable = fd < 0 || fstat(fd, &info) != 0 ? errno
                           : S_ISDIR(info.st_mode)         ? EISDIR
                                                           : 0;
    if (unreadable != 0) {
        fprintf(stderr, "kdr7-headless: cannot read script '%s': %s\n", scriptName.c_str(),
                strerror(unreadable));
        return 1;
    }
    ScriptInput input(fd);
    std::istream in(&input);
    RemoveOutputFilesOnSignals();
    std::string error;
    if (!gif.empty() && !HeadlessStartRecording(session, gif, every, int(scale), error)) {
        fprintf(stderr, "kdr7-headless: %s\n", error.c_str());
        return 1;
    }
    if (!HeadlessScript(session, in, error)) {
        if (input.ReadErrno != 0) error += std::string(": ") + strerror(input.ReadErrno);
        fprintf(stderr, "%s: %s\n", scriptName.c_str(), error.c_str());
        return 1;
    }
    return 0;
}
