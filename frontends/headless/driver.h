// Drives the instrument core without a window, from a script of inputs: what the simulator's
// window does, with the clock and the frames under the script's control.
#pragma once
#include <cstdint>
#include <istream>
#include <streambuf>
#include <string>
#include <vector>

#include "core/frontend.h"
#include "frontends/common/comms_history.h"
#include "frontends/common/display_gif.h"
#include "frontends/common/script.h"

constexpr size_t HeadlessFailuresKept = 1000;

struct HeadlessSession {
    bool Running = false;              // between "on" and "off"
    bool AltitudeSensorChecked = true; // the "Altitude Sensor" check box
    uint32_t Lamp = LampMaroon;        // the alarm lamp's colour
    // Lines of the Communications box, exact bytes: the newest at the back. Only the last
    // CommsHistoryLines are kept (older ones go in batches, so up to twice as many are held).
    std::vector<std::string> Comms;
    std::string BaseDir = "."; // where relative output paths go
    int Scale = 4;             // pixels per display pixel in shots

    // For scripts from nowhere trusted (the fuzzer): every output file becomes a plain name
    // inside BaseDir, whatever path the script gives.
    bool OutputsInBaseDirOnly = false;
    // Frames and clock ticks this session may still run; later ones are skipped. Bounds the run
    // time of a script from the fuzzer.
    uint64_t StepsLeft = UINT64_MAX;
    uint64_t Line = 0; // the script line being run

    // The animated GIF being recorded, if any: a picture after every RecordEvery frames.
    DisplayGif Recording;
    std::string RecordingPath;
    long RecordEvery = 1;
    long FramesSincePicture = 0;
    uint64_t RecordingLine = 0; // the script line that started it, for a failure at the end
    // Why a picture of the recording could not be written; the recording has then ended, and
    // the command that ran the frame fails with this message.
    std::string RecordingFailure;

    // The "expect" lines that failed, each "line N: expected ...; ..." (with where its picture
    // went). A failed expectation does not stop the script unless FailFast is set. Only the
    // first HeadlessFailuresKept are kept (and pictured), so that memory stays flat whatever the
    // script; the others are counted.
    std::vector<std::string> Failures;
    uint64_t FailuresLeftOut = 0;
    bool FailFast = false;
    // A failed expectation's picture of the display goes to FailurePictures + ".line-N.png"
    // (the script's path without its extension); none while empty.
    std::string FailurePictures;
};

// One frame as the run loop does it: steps up to the current screen (presentation is the
// window's). Does nothing while the instrument is off.
void HeadlessFrame(HeadlessSession& session);

// One script line. Returns false with a message (without the line number) on a wrong line.
bool HeadlessCommand(HeadlessSession& session, const std::string& line, std::string& error);
// One parsed command; false with a message (without the line number) when it cannot be carried
// out, e.g. a file that cannot be written.
bool HeadlessRun(HeadlessSession& session, const ScriptCommand& command, std::string& error);

// A whole script; a failed expectation is added to session.Failures and the script goes on (to
// its end, or stops there with FailFast), the run still counting as carried out. A wrong line stops
// it with "line N: message" in error, and so does a line longer than ScriptMaxLineLength, read no
// further. A script that cannot be read to its end (the stream turns bad) fails as well. A
// recording still running at the end is finished.
bool HeadlessScript(HeadlessSession& session, std::istream& script, std::string& error);

// A script read from a file descriptor (standard input, or a file the caller opened) through a
// buffer of fixed size. A read that fails makes the stream bad; ReadErrno then says why.
class ScriptInput : public std::streambuf {
  public:
    explicit ScriptInput(int fd) : Fd(fd) {}
    int ReadErrno = 0;

  protected:
    int_type underflow() override;

  private:
    int Fd;
    char Buffer[65536];
};

// Starts an animated GIF of the display, as the 'record' command does; ends with 'stop', at the
// end of the script, or with HeadlessStopRecording.
bool HeadlessStartRecording(HeadlessSession& session, const std::string& path, long every,
                            int scale, std::string& error);
bool HeadlessStopRecording(HeadlessSession& session, std::string& error);

// The script language for a usage text.
std::string HeadlessUsage();
