// The window's inputs written down as they happen, in the headless driver's script language:
// kdr7-headless replays the file to the very frames, screens and Communications lines the window
// showed. No Qt in here, so the recording can be checked without a window.
#pragma once
#include <cstdint>
#include <string>

#include "core/frontend.h"

class InputRecorder {
  public:
    InputRecorder() = default;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;
    ~InputRecorder();

    // The window reports every input whether or not a recording runs: a recording that starts
    // later begins from the state these leave (sensor positions, the clock's phase).
    void PowerOn();
    void PowerOff();
    void Latch(InputEvent event);
    void Altitude(int32_t feet);
    void VerticalSpeed(int32_t feetPerMinute);
    void AirspeedReading(int32_t reading);
    void AltitudeSensor(bool checked);
    void Tick();
    // The window started its instrument afresh ("fresh"): the recording says so, and the state
    // a later recording starts from is a new program's again.
    void Fresh();
    // A snapshot was loaded into the instrument: the recording carries it (a "state" line), and
    // a later recording starts with the state, whatever the clock did before.
    void StateLoaded();
    // Called for every frame the run loop starts: kept to a test and an add.
    void Frame() {
        if (Recording()) ++PendingFrames;
    }

    // Edit > "Expect This Screen": "expect screen" and "expect text" lines for what the display
    // shows now, so that the replay checks it there. Nothing while no recording runs.
    void ExpectThisScreen();

    // Opens path (replacing it) and writes the state to start from. False with a reason when
    // the file cannot be opened; the recorder then stays idle.
    bool Start(const std::string& path, std::string& error);
    // Writes what is pending and closes the file. False with a reason when the file could not be
    // written completely.
    bool Stop(std::string& error);
    // A recording kept in memory instead of a file (the browser page has no files): the same
    // lines, handed over by TakeWritten as they are completed. Stop ends it.
    void StartInMemory();
    std::string TakeWritten();
    bool Recording() const { return File >= 0 || InMemory; }
    // True once a write has failed; the recording has then been closed and Failure says why and
    // where it was cut. Only whole lines are ever written: a cut recording ends on its last
    // complete line and replays up to there.
    bool Failed() const { return !Failure.empty(); }
    std::string TakeFailure();

  private:
    void Write(const std::string& line);
    void FlushRuns();
    bool WriteOut(); // the lines gathered so far onto the file; false once it has failed
    void CutShort(int error);

    void Begin();  // the first lines: the state to start from
    int File = -1; // the file descriptor while recording
    bool InMemory = false;
    std::string Written;  // a recording in memory: whole lines not yet taken
    std::string Gathered; // whole lines not yet written
    uint64_t Kept = 0;    // bytes of whole lines on the file
    uint64_t LinesKept = 0;
    uint64_t TicksKept = 0; // clock ticks in those lines
    std::string Path;
    std::string Failure;
    uint64_t PendingFrames = 0;
    uint64_t PendingTicks = 0;

    // The window as a script would have to set it up.
    bool EverOn = false;
    bool Running = false;
    int32_t AltitudeFeet = 0;
    int32_t VsiFeetPerMinute = 0;
    int32_t AsiReading = 0;
    bool SensorChecked = true;
    uint32_t ClockPhase = 0; // ticks since the window opened, modulo the clock's whole cycle
};
