// A script of the headless driver taken apart into the window's own inputs, one at a time: the
// window applies each as if the user had made it and runs a frame where the script runs one.
// No Qt in here; the window does the moving and the pacing.
#pragma once
#include <cstdint>
#include <functional>
#include <istream>
#include <string>
#include <vector>

#include "frontends/common/script.h"

class ScriptPlayer {
  public:
    // What the window does next. Frame: run one frame. Clock: one clock tick. Expect: check
    // ExpectationOf(step) (see frontends/common/expectation.h). Fresh: the instrument and the
    // window's controls as a newly started program has them, switched off. The others as in a
    // script line (Latch carries its Event, Asi/Alt/Vsi/Sensor their Value).
    struct Step {
        ScriptOp Op = ScriptOp::Nothing; // Nothing: the script has ended
        InputEvent Event = EvNone;
        long Value = 0;
    };
    static constexpr ScriptOp Frame = ScriptOp::Frames;

    // Reads and checks the whole script before anything moves. False with "line N: message" on
    // the first wrong line, leaving the player as it was. Lines that only make the driver write
    // files ("shot", "comms", "scale" and the like) are accepted and skipped: the window shows
    // the display itself, and a played script never writes anywhere. "expect" lines are kept.
    bool Load(std::istream& script, std::string& error);
    // The same from the script's whole text (the page has it as one string, and no streams).
    bool Load(const std::string& script, std::string& error);
    // Starts from the first line; running: whether the instrument is on now.
    void Start(bool running);
    void Stop() { Index = Commands.size(), Left = 0; }
    bool Playing() const { return Left > 0 || Index < Commands.size(); }
    // A script with nothing to play: no input, frame or tick at all (only comments, blank lines
    // or the driver's output lines, or only expectations).
    bool Empty() const { return Inputs == 0; }
    // How far the play has come, in whole percent: of the script's clock ticks where it has
    // any, else of its lines.
    int Percent() const;

    // The next step without taking it, and taking it. Frames asked for while the instrument is
    // off are passed over, as the driver passes over them. Taking a "state" step loads its
    // snapshot into the instrument; the window has nothing more to do for it.
    Step Peek();
    void Pop();

    // An Expect step's expectation and the script line it stands on.
    const Expectation& ExpectationOf(const Step& step) const {
        return Expectations[size_t(step.Value)];
    }
    uint64_t LineOf(const Step& step) const { return ExpectationLines[size_t(step.Value)]; }

  private:
    // Loads the lines nextLine gives, one per call, until it returns false.
    bool LoadLines(const std::function<bool(std::string&)>& nextLine, std::string& error);
    void Settle(); // begins commands until one has a step left, or the script has ended
    std::vector<Step> Commands;               // as Step for its size: a long script stays small
    std::vector<std::vector<uint8_t>> States; // the snapshots of "state" lines, by Step.Value
    std::vector<Expectation> Expectations;    // an Expect step's Value is its index here
    std::vector<uint64_t> ExpectationLines;
    size_t Inputs = 0; // commands other than expectations
    size_t Index = 0;  // the next command not yet begun
    Step Current;
    long Left = 0;          // rounds of the current command still to come
    bool FirstDone = false; // bezel and "ticks": the latch or tick of this round is taken
    bool Running = false;
    uint64_t TotalTicks = 0; // clock ticks in the whole script
    uint64_t TicksDone = 0;
};
