/*
 * Replays an input script through the headless driver and captures what the instrument then shows.
 * ReplayHeadless resets program state, parses each script line and sends frame, tick and bezel
 * lines through one frame at a time. Every other line goes to HeadlessRun, except scale, shot and
 * comms. ShownNow then records the display, screen and lamp.
 */
#include "record_support.h"

#include <fstream>

#include "frontends/common/script.h"
#include "frontends/desktop/comms_text.h"
#include "frontends/headless/driver.h"
#include "gui_support.h"

Shown ShownNow(uint32_t lamp) {
    Shown shown;
    shown.Pixels.assign(DisplayPixels(), DisplayPixels() + DisplayWidth * DisplayHeight);
    shown.Screen = CurrentScreenName();
    shown.Lamp = lamp;
    return shown;
}

bool ReplayHeadless(const std::string& path, long frames, Shown& shown, QStringList& comms,
                    std::string& error) {
    FreshProgramState();
    HeadlessSession session;
    std::ifstream script(path);
    std::string line;
    long framesRun = 0;
    auto frame = [&]() {
        // Only frames run while the session is running count, so with frames = 3 the replay stops
        // after the third running frame. A negative limit never stops it.
        if (session.Running) ++framesRun;
        HeadlessFrame(session);
        return frames >= 0 && framesRun == frames;
    };
    bool stopped = false;
    for (uint64_t number = 1; !stopped && std::getline(script, line); ++number) {
        ScriptCommand command;
        std::string message;
        // An unreadable file yields no lines, so the replay returns true from a fresh state.
        if (!ParseScriptFileLine(line, number, command, error)) return false;
        // Lines with frames are run a frame at a time so the replay can stop between any two.
        switch (command.Op) {
        case ScriptOp::Frames:
        case ScriptOp::Ticks:
            for (long i = 0; !stopped && i < command.Value; ++i) {
                // A ticks line advances the clock once before each of its frames.
                if (command.Op == ScriptOp::Ticks) TimerTick();
                stopped = frame();
            }
            break;
        case ScriptOp::Bezel:
            LatchEvent(command.Event);
            stopped = frame();
            break;
        case ScriptOp::Scale:
        case ScriptOp::Shot:
        case ScriptOp::Comms:
            break; // what is compared is taken from memory
        default:
            if (!HeadlessRun(session, command, message)) {
                error = ScriptLineMessage(number, message);
                return false;
            }
        }
    }
    shown = ShownNow(session.Lamp);
    comms.clear();
    for (const std::string& l : session.Comms) comms << CommsDisplayText(l.c_str());
    return true;
}
