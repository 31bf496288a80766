// Recording the window's inputs as a script, playing a script back through the window's
// controls, the demo flight, saving and loading the instrument's state, and saving or copying
// the display: the File and Edit items for them and the state behind them. Every input of the
// window passes through Note, which records it and, when the user made it, stops a played script.
#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/frontend.h"
#include "frontends/common/input_recorder.h"
#include "frontends/common/menu_table.h"
#include "frontends/common/script_player.h"

class QAction;
class QCheckBox;
class QEventLoop;
class QMenu;
class QMenuBar;
class QScrollBar;
class QStatusBar;
class QWidget;

class RecordingTools : public QObject {
  public:
    // What a played script moves and asks, each step through the control a user would use.
    struct Window {
        QWidget* Top; // parent of the dialogs; its title shows what plays
        QStatusBar* StatusLine;
        QScrollBar* AltitudeBar;
        QScrollBar* VerticalSpeedBar;
        QScrollBar* AirspeedBar;
        QCheckBox* SensorCheck;
        std::function<void()> SwitchOn; // outside the run loop this runs it
        std::function<void()> SwitchOff;
        std::function<void(InputEvent)> Latch;
        std::function<bool()> LoopRunning;
        // What an "expect" line may ask of the window: the lamp and the Communications box.
        std::function<uint32_t()> LampColour;
        std::function<QByteArray()> CommsBytes;
        // What starting afresh and loading a state show at once: the lamp, and the display
        // presented again (the run loop presents its own frames; switched off, nothing else
        // would).
        std::function<void(uint32_t)> SetLamp;
        std::function<void()> ShowDisplay;
    };

    // Adds its items to the File menu before exitAction, and an Edit menu to the bar.
    RecordingTools(const Window& window, QMenuBar* bar, QMenu* fileMenu, QAction* exitAction);

    // An input of the window: recorded, and one the user made stops a played script.
    void Note(ScriptOp op, long value = 0, InputEvent event = EvNone);
    // A tick of the window's clock: recorded; false while a played script keeps the clock.
    bool TakeTick();
    // Before each frame of the run loop: the played script's inputs up to its next frame, then
    // whether the frame runs.
    bool FrameDue();

    // Each says what went wrong in a message box and returns false.
    bool RecordInputsTo(const QString& path);
    void StopRecording();
    bool PlayInputsFrom(const QString& path);
    // Returns when the script has ended or was stopped, or when it needs frames of a run loop
    // that is already running.
    bool PlayScript(const QByteArray& script, const QString& name);
    bool SaveDisplayTo(const QString& path, int scale);
    void DemoFlight();
    // File > Save State and Load State without their dialogs. A state that cannot be loaded
    // leaves the instrument and the controls as they were.
    bool SaveStateTo(const QString& path);
    bool LoadStateFrom(const QString& path);

    bool Recording() const { return Recorder.Recording(); }
    bool Playing() const { return Player.Playing(); }
    // What a played script has done so far, in whole percent of its clock; -1 while none plays.
    int PlayedPercent() const;

  private:
    friend class WindowProbe;

    void CreateMenus(QMenuBar* bar, QMenu* fileMenu, QAction* exitAction);
    void RecordInputs();
    void PlayInputs();
    void StopPlayingByUser();
    void SaveDisplayAs();
    void CopyDisplay();
    void SaveState();
    void LoadState();
    void StartFresh();
    void RecordTick();
    void PlayUntilFrame(bool inLoop);
    bool WaitForPlayTick(uint32_t generation);
    void ApplyPlayStep(const ScriptPlayer::Step& step);
    void CheckPlayedExpectation(const ScriptPlayer::Step& step);
    void StopPlaying();
    void ShowProblem(const QString& text);
    void ShowPlayProgress();

    Window Shell;
    QString BaseTitle; // the window's title while nothing plays
    QAction* RecordAction = nullptr;
    QAction* StopRecordingAction = nullptr;
    QAction* PlayAction = nullptr;
    QAction* StopPlayingAction = nullptr;
    QAction* DemoAction = nullptr;
    QAction* SaveDisplayAction = nullptr;
    QAction* SaveStateAction = nullptr;
    QAction* LoadStateAction = nullptr;
    QMenu* EditMenu = nullptr;
    QAction* CopyDisplayAction = nullptr;
    QAction* ExpectThisScreenAction = nullptr; // enabled while recording

    InputRecorder Recorder;
    ScriptPlayer Player;
    bool PlayApplying = false;   // the next input noted is the played script's own
    uint32_t PlayGeneration = 0; // changes whenever a played script stops or starts
    QElapsedTimer PlayClock;     // played clock ticks keep the clock's period apart
    uint64_t PlayTicks = 0;
    QEventLoop* PlayWait = nullptr; // waiting for the next played tick
    QString PlayName;               // the played script's file name, for the status line
    QStringList PlayFailures;       // its failed expectations, shown when it ends
    bool PlaySeenOn = false;        // the played script has powered the instrument on
    int ShownPercent = -1;
    int ExportScale = DisplaySaveFirstScale;
};
