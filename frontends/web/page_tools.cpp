// The module's side of the page's File and Edit menus and of the Communications box's menu:
// recording the inputs as a script, playing a script step by step, checking its "expect" lines,
// and a Communications line back to the bytes that were sent. All of it is the shared
// front-end code; the page only paces, moves its controls and offers the files.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "frontends/common/comms_pictures.h"
#include "frontends/common/expectation.h"
#include "frontends/common/script_player.h"
#include "frontends/common/snapshot.h"
#include "frontends/web/page_tools.h"

namespace {

InputRecorder Recorder;
ScriptPlayer Player;
ScriptPlayer::Step Next; // the step WebPlayPeek found
std::string Answer;      // the text of the last call that returns one
std::string TakenScript; // the recording's lines handed over last

const char* Answered(std::string text) {
    Answer.swap(text);
    return Answer.c_str();
}

} // namespace

InputRecorder& PageRecorder() {
    return Recorder;
}

extern "C" {

// Memory for the text the page hands over (a script, a Communications line).
EMSCRIPTEN_KEEPALIVE void* WebAllocate(int size) {
    return malloc(size_t(size > 0 ? size : 1));
}

EMSCRIPTEN_KEEPALIVE void WebRelease(void* memory) {
    free(memory);
}

// The length of the text the last call returned, in bytes.
EMSCRIPTEN_KEEPALIVE int WebAnswerSize() {
    return int(Answer.size());
}

// --- Recording -------------------------------------------------------------------------------

EMSCRIPTEN_KEEPALIVE void WebRecordStart() {
    Recorder.StartInMemory();
}

EMSCRIPTEN_KEEPALIVE void WebRecordStop() {
    std::string ignored; // a recording in memory cannot fail
    Recorder.Stop(ignored);
}

EMSCRIPTEN_KEEPALIVE int WebRecording() {
    return Recorder.Recording() ? 1 : 0;
}

// The lines completed since the last call: the page keeps them, so the module's memory stays
// small however long the recording.
EMSCRIPTEN_KEEPALIVE const char* WebRecordTake() {
    return Answered(Recorder.TakeWritten());
}

EMSCRIPTEN_KEEPALIVE void WebExpectThisScreen() {
    Recorder.ExpectThisScreen();
}

// --- Playing ---------------------------------------------------------------------------------

// Reads and checks the whole script (size bytes at text). 0 with WebPlayProblem's message
// ("line N: ...") when a line is wrong.
EMSCRIPTEN_KEEPALIVE int WebPlayLoad(const char* text, int size) {
    std::string error;
    const bool loaded = Player.Load(std::string(text, size_t(size)), error);
    Answered(error);
    return loaded ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* WebPlayProblem() {
    return Answer.c_str();
}

EMSCRIPTEN_KEEPALIVE int WebPlayEmpty() {
    return Player.Empty() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void WebPlayStart(int running) {
    Player.Start(running != 0);
}

EMSCRIPTEN_KEEPALIVE void WebPlayStop() {
    Player.Stop();
}

EMSCRIPTEN_KEEPALIVE int WebPlaying() {
    return Player.Playing() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int WebPlayPercent() {
    return Player.Percent();
}

// The next step's ScriptOp (Nothing at the end); WebPlayEvent and WebPlayValue give the rest.
EMSCRIPTEN_KEEPALIVE int WebPlayPeek() {
    Next = Player.Peek();
    return int(Next.Op);
}

EMSCRIPTEN_KEEPALIVE int WebPlayEvent() {
    return Next.Event;
}

EMSCRIPTEN_KEEPALIVE int WebPlayValue() {
    return int(Next.Value);
}

EMSCRIPTEN_KEEPALIVE void WebPlayPop() {
    Player.Pop();
}

// The peeked "expect" step checked as the driver checks it, with what the page holds beside the
// instrument: the lamp and the Communications box (its line count and its last line as shown).
// "" when it holds, else "line N: what was expected and what was there".
EMSCRIPTEN_KEEPALIVE const char* WebPlayCheck(uint32_t lamp, int commsCount,
                                              const char* lastShown) {
    const std::string last = CommsSentBytes(lastShown);
    ExpectationContext context;
    context.Lamp = lamp;
    context.CommsCount = size_t(commsCount);
    if (commsCount > 0) context.LastComms = &last;
    const std::string failure = FailedExpectation(Player.ExpectationOf(Next), context);
    return Answered(failure.empty() ? failure : ScriptLineMessage(Player.LineOf(Next), failure));
}

// --- The instrument's state ------------------------------------------------------------------

// A snapshot of the instrument as it is now; WebAnswerSize gives its length.
EMSCRIPTEN_KEEPALIVE const char* WebStateSave() {
    const std::vector<uint8_t> snapshot = SaveSnapshot();
    return Answered(std::string(snapshot.begin(), snapshot.end()));
}

EMSCRIPTEN_KEEPALIVE int WebStateLooksLike(const uint8_t* data, int size) {
    return LooksLikeSnapshot(data, size_t(size)) ? 1 : 0;
}

// Loads the snapshot of size bytes at data: "" when it became the instrument, else what is
// wrong with it, the instrument left as it was. The page sets its scroll bars to
// the held positions first and then calls WebStateLoaded, so that a recording being
// made ends up in the loaded state.
EMSCRIPTEN_KEEPALIVE const char* WebStateLoad(const uint8_t* data, int size) {
    std::string error;
    LoadSnapshot(data, size_t(size), error);
    return Answered(error);
}

EMSCRIPTEN_KEEPALIVE void WebStateLoaded() {
    Recorder.StateLoaded();
}

// The sensor positions the instrument holds, for the scroll bars.
EMSCRIPTEN_KEEPALIVE int WebHeldAltitude() {
    return HeldSensorPositions().Altitude;
}

EMSCRIPTEN_KEEPALIVE int WebHeldVerticalSpeed() {
    return HeldSensorPositions().VerticalSpeed;
}

EMSCRIPTEN_KEEPALIVE int WebHeldAirspeedReading() {
    return HeldSensorPositions().AirspeedReading;
}

// --- The Communications box ----------------------------------------------------------------

// A line as shown back to the bytes the instrument sent (control pictures to control
// characters, Latin-1 to single bytes); WebAnswerSize gives its length.
EMSCRIPTEN_KEEPALIVE const char* WebCommsSentBytes(const char* shown) {
    return Answered(CommsSentBytes(shown));
}

} // extern "C"
