// libFuzzer target for the headless driver's script language: any bytes as a script, read from a
// file descriptor as kdr7-headless reads its standard input. Checks that a script either runs or
// stops with "line N: ..." naming a line the script has, in a message of one short printable
// line, and that every line that parses reads back the same through ScriptLine. A first byte
// below 8 stretches the first line with blanks to around the longest line a script may have: a
// line past it must stop the run at once. The files the script names are written into a scratch
// directory only, and the frames it may run are bounded so that one input stays quick.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <sstream>
#include <string>

#include <dirent.h>
#include <sys/mman.h>
#include <unistd.h>

#include "frontends/common/script.h"
#include "frontends/headless/driver.h"

namespace {

constexpr uint64_t StepsPerInput = 200;
constexpr size_t LongestMessage = 400;

void EmptyScratchDir();

std::string ScratchDir() {
    static std::string dir;
    if (dir.empty()) {
        char name[] = "/tmp/kdr7-script-fuzz-XXXXXX";
        if (!mkdtemp(name)) abort();
        dir = name;
        atexit([] {
            EmptyScratchDir();
            rmdir(ScratchDir().c_str());
        });
    }
    return dir;
}

void EmptyScratchDir() {
    DIR* dir = opendir(ScratchDir().c_str());
    if (!dir) abort();
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") unlink((ScratchDir() + "/" + name).c_str());
    }
    closedir(dir);
}

uint64_t LinesOf(const std::string& script) {
    uint64_t lines = 0;
    for (const char c : script) lines += c == '\n';
    return lines + (!script.empty() && script.back() != '\n');
}

void Fail(const char* what, const std::string& detail) {
    fprintf(stderr, "%s: %s\n", what, detail.c_str());
    abort();
}

void CheckMessage(const std::string& error, uint64_t lines) {
    unsigned long long line = 0;
    int consumed = 0;
    if (sscanf(error.c_str(), "line %llu: %n", &line, &consumed) != 1 || consumed == 0)
        Fail("an error that names no line", error);
    if (line < 1 || line > lines) Fail("an error naming a line the script has not", error);
    if (error.size() > LongestMessage) Fail("an error message too long", error);
    for (const char c : error)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            Fail("a control byte in an error message", error);
}

void CheckRoundTrip(const std::string& script) {
    std::istringstream in(script);
    std::string line, error, again;
    while (std::getline(in, line)) {
        ScriptCommand command, reparsed;
        if (!ParseScriptLine(line, command, error)) continue;
        const std::string text = ScriptLine(command);
        if (!ParseScriptLine(text, reparsed, error)) Fail("ScriptLine gave a wrong line", text);
        if (ScriptLine(reparsed) != text || reparsed.Op != command.Op ||
            reparsed.Path != command.Path || reparsed.Value != command.Value)
            Fail("ScriptLine does not read back the same", text);
    }
}

// The script from the input. One that starts with a byte below 8 (no script does) has its first
// line stretched with blanks by it, from a little under the longest line allowed to a little over.
std::string ScriptOf(const uint8_t* data, size_t size, size_t& firstLineLength) {
    const bool stretched = size > 0 && data[0] < 8;
    std::string script(reinterpret_cast<const char*>(data) + stretched, size - stretched);
    size_t end = std::min(script.find('\n'), script.size());
    if (stretched) {
        const size_t length = ScriptMaxLineLength - 4 + data[0];
        if (end < length) script.insert(end, length - end, ' ');
        end = std::max(end, length);
    }
    firstLineLength = end;
    return script;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    size_t firstLineLength = 0;
    const std::string script = ScriptOf(data, size, firstLineLength);
    const int fd = memfd_create("script", MFD_CLOEXEC);
    if (fd < 0 || write(fd, script.data(), script.size()) != ssize_t(script.size()) ||
        lseek(fd, 0, SEEK_SET) != 0)
        abort();
    HeadlessSession session;
    session.BaseDir = ScratchDir();
    session.OutputsInBaseDirOnly = true;
    session.StepsLeft = StepsPerInput;
    ScriptInput input(fd);
    std::istream in(&input);
    std::string error;
    const bool ran = HeadlessScript(session, in, error);
    close(fd);
    if (!ran) CheckMessage(error, LinesOf(script));
    if (firstLineLength > ScriptMaxLineLength && error.rfind("line 1: longer than", 0) != 0)
        Fail("a line longer than allowed was run", error);
    CheckRoundTrip(script);
    EmptyScratchDir();
    return 0;
}
