/*
 * Loads a script as the input steps a player can replay, then hands those steps out one at a time.
 * LoadLines parses every line, keeps input commands, expectations and decoded states, and drops
 * the output commands. The result replaces the held script only when every line parses. After
 * Start, the caller alternates Peek, to see the step that is due, with Pop, to finish it; both
 * first call Settle, which moves Index on to the next command with rounds left. Running follows
 * whether the instrument is on and decides whether frames play, and TicksDone and TotalTicks feed
 * Percent.
 */
#include "frontends/common/script_player.h"

#include "frontends/common/snapshot.h"

bool ScriptPlayer::Load(std::istream& script, std::string& error) {
    // std::getline drops the '\n'; ParseScriptFileLine removes a trailing CR later.
    return LoadLines([&script](std::string& line) { return bool(std::getline(script, line)); },
                     error);
}

// Lines as std::getline reads them: split at each '\n', none after a final '\n'.
bool ScriptPlayer::Load(const std::string& script, std::string& error) {
    size_t at = 0;
    return LoadLines(
        [&script, &at](std::string& line) {
            // An empty script gives no lines, and "a\n\n" gives "a" and "" with no line after the
            // final '\n'.
            if (at >= script.size()) return false;
            size_t end = script.find('\n', at);
            if (end == std::string::npos) end = script.size();
            line.assign(script, at, end - at);
            // Moves past the '\n'; after the last line, at passes the end and the next call stops.
            at = end + 1;
            return true;
        },
        error);
}

bool ScriptPlayer::LoadLines(const std::function<bool(std::string&)>& nextLine,
                             std::string& error) {
    // Built in locals and swapped in only at the end, so a failed load keeps the script held
    // before it.
    std::vector<Step> commands;
    std::vector<std::vector<uint8_t>> states;
    std::vector<Expectation> expectations;
    std::vector<uint64_t> expectationLines;
    size_t inputs = 0;
    std::string line;
    for (uint64_t number = 1; nextLine(line); ++number) {
        ScriptCommand command;
        if (!ParseScriptFileLine(line, number, command, error)) return false;
        switch (command.Op) {
        case ScriptOp::On:
        case ScriptOp::Off:
        case ScriptOp::Bezel:
        case ScriptOp::Latch:
        case ScriptOp::Asi:
        case ScriptOp::Alt:
        case ScriptOp::Vsi:
        case ScriptOp::Sensor:
        case ScriptOp::Frames:
        case ScriptOp::Ticks:
        case ScriptOp::Clock:
            commands.push_back({command.Op, command.Event, command.Value});
            ++inputs;
            break;
        case ScriptOp::Expect:
            // Value is the expectation's index; ExpectationLines keeps its line number at the same
            // index for messages.
            commands.push_back({command.Op, EvNone, long(expectations.size())});
            expectations.push_back(command.Expect);
            expectationLines.push_back(number);
            break;
        case ScriptOp::State: {
            // Checked now, so that the state loads without fail when its turn comes.
            std::vector<uint8_t> snapshot;
            // If SnapshotFromText fails, this is the message the line gets.
            std::string problem = "the state is not base64 text";
            if (!SnapshotFromText(command.Path, snapshot) ||
                !CheckSnapshot(snapshot.data(), snapshot.size(), problem)) {
                error = ScriptLineMessage(number, problem);
                return false;
            }
            commands.push_back({command.Op, EvNone, long(states.size())});
            states.push_back(std::move(snapshot));
            ++inputs;
            break;
        }
        case ScriptOp::Fresh:
            commands.push_back({command.Op, EvNone, 0});
            ++inputs;
            break;
        case ScriptOp::Load:
            error = ScriptLineMessage(number, "'load' plays in kdr7-headless only; a recording "
                                              "carries its state in its 'state' line");
            return false;
        default:
            // The driver's outputs (pictures, Communications files, snapshots): nothing to play.
            break;
        }
    }
    Commands.swap(commands);
    States.swap(states);
    Expectations.swap(expectations);
    ExpectationLines.swap(expectationLines);
    Inputs = inputs;
    TotalTicks = 0;
    // TotalTicks is the sum of every Ticks and Clock count, the base Percent divides by.
    for (const Step& command : Commands)
        if (command.Op == ScriptOp::Ticks || command.Op == ScriptOp::Clock)
            TotalTicks += uint64_t(command.Value);
    Stop();
    return true;
}

void ScriptPlayer::Start(bool running) {
    Index = 0;
    Left = 0;
    FirstDone = false;
    Running = running;
    TicksDone = 0;
}

int ScriptPlayer::Percent() const {
    if (!Playing()) return Commands.empty() ? 0 : 100;
    // With ticks in the script, progress is by ticks: 50 of 200 done gives 25.
    if (TotalTicks > 0) return int(TicksDone * 100 / TotalTicks);
    // Index counts the commands Settle has taken, so the one in progress is not counted: with 4
    // commands and Index 3, 2 are done and the result is 50.
    const size_t begun = Index > 0 ? Index - 1 : 0;
    return int(begun * 100 / Commands.size());
}

void ScriptPlayer::Settle() {
    // Commands with zero rounds, such as "frames 0", "ticks 0" or frames while the instrument is
    // off, are passed over here.
    while (Left == 0 && Index < Commands.size()) {
        Current = Commands[Index++];
        FirstDone = false;
        switch (Current.Op) {
        case ScriptOp::Frames:
            // The driver runs no frame while the instrument is off; neither does the window.
            Left = Running ? Current.Value : 0;
            break;
        case ScriptOp::Ticks:
        case ScriptOp::Clock:
            Left = Current.Value;
            break;
        default:
            // Every other command is a single step.
            Left = 1;
        }
    }
}

ScriptPlayer::Step ScriptPlayer::Peek() {
    Settle();
    Step step;
    // Past the end of the script, Peek returns a default Step.
    if (Left == 0) return step;
    step.Op = Current.Op;
    step.Event = Current.Event;
    step.Value = Current.Value;
    switch (Current.Op) {
    case ScriptOp::Frames:
        step.Op = Frame;
        break;
    case ScriptOp::Ticks:
        // A Ticks round is a clock tick and then a frame, and a Bezel round is a latch and then a
        // frame; FirstDone tells the two halves apart.
        step.Op = FirstDone ? Frame : ScriptOp::Clock;
        break;
    case ScriptOp::Bezel:
        step.Op = FirstDone ? Frame : ScriptOp::Latch;
        break;
    default:
        break;
    }
    return step;
}

void ScriptPlayer::Pop() {
    Settle();
    if (Left == 0) return;
    // Counted once per tick, on the tick's own Pop, not on the frame after it.
    if (Current.Op == ScriptOp::Clock || (Current.Op == ScriptOp::Ticks && !FirstDone)) ++TicksDone;
    switch (Current.Op) {
    case ScriptOp::Ticks:
    case ScriptOp::Bezel:
        // Each round is the tick or the latch, then a frame while the instrument is on.
        if (!FirstDone && Running) {
            FirstDone = true;
            return;
        }
        FirstDone = false;
        break;
    case ScriptOp::On:
        // Running changes when this step is popped, so Frames commands that Settle takes
        // afterwards see the new state.
        Running = true;
        break;
    case ScriptOp::Off:
    case ScriptOp::Fresh:
        Running = false;
        break;
    case ScriptOp::State: {
        const std::vector<uint8_t>& snapshot = States[size_t(Current.Value)];
        std::string ignored; // checked when the script was loaded
        LoadSnapshot(snapshot.data(), snapshot.size(), ignored);
        break;
    }
    default:
        break;
    }
    // Left counts rounds, so the command ends when it reaches zero and the next Settle moves on.
    --Left;
}
