#include "frontends/desktop/recording_tools.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <sstream>

#include "frontends/common/expectation.h"
#include "frontends/common/snapshot.h"
#include "frontends/common/menu_table.h"
#include "frontends/common/window_layout.h"
#include "frontends/desktop/display_export.h"

namespace {

constexpr qint64 LargestScript = 16 * 1024 * 1024; // some twenty hours of recorded inputs

// A caption of the shared menu table (the page's menus have the same).
QString Caption(MenuCommand command) {
    return QString::fromUtf8(CaptionOf(command));
}

} // namespace

RecordingTools::RecordingTools(const Window& window, QMenuBar* bar, QMenu* fileMenu,
                               QAction* exitAction)
    : QObject(window.Top), Shell(window), BaseTitle(window.Top->windowTitle()) {
    CreateMenus(bar, fileMenu, exitAction);
}

void RecordingTools::CreateMenus(QMenuBar* bar, QMenu* fileMenu, QAction* exitAction) {
    RecordAction = new QAction(Caption(MenuCommand::RecordInputs), this);
    StopRecordingAction = new QAction(Caption(MenuCommand::StopRecording), this);
    PlayAction = new QAction(Caption(MenuCommand::PlayInputs), this);
    StopPlayingAction = new QAction(Caption(MenuCommand::StopPlaying), this);
    DemoAction = new QAction(Caption(MenuCommand::DemoFlight), this);
    SaveDisplayAction = new QAction(Caption(MenuCommand::SaveDisplay), this);
    SaveStateAction = new QAction(Caption(MenuCommand::SaveState), this);
    LoadStateAction = new QAction(Caption(MenuCommand::LoadState), this);
    StopRecordingAction->setEnabled(false);
    StopPlayingAction->setEnabled(false);
    for (QAction* action :
         {RecordAction, StopRecordingAction, PlayAction, StopPlayingAction, DemoAction})
        fileMenu->insertAction(exitAction, action);
    fileMenu->insertSeparator(exitAction);
    fileMenu->insertAction(exitAction, SaveDisplayAction);
    fileMenu->insertSeparator(exitAction);
    fileMenu->insertAction(exitAction, SaveStateAction);
    fileMenu->insertAction(exitAction, LoadStateAction);
    fileMenu->insertSeparator(exitAction);
    EditMenu = bar->addMenu(QString::fromUtf8(CaptionOf(Menu::Edit)));
    CopyDisplayAction = EditMenu->addAction(Caption(MenuCommand::CopyDisplay));
    // Adds to the recording being made what the display shows now, as expect lines.
    ExpectThisScreenAction = EditMenu->addAction(Caption(MenuCommand::ExpectThisScreen));
    ExpectThisScreenAction->setEnabled(false);
    connect(ExpectThisScreenAction, &QAction::triggered, this,
            [this] { Recorder.ExpectThisScreen(); });
    connect(StopRecordingAction, &QAction::changed, this,
            [this] { ExpectThisScreenAction->setEnabled(StopRecordingAction->isEnabled()); });

    // The desktop's usual keys, none of them a bezel key (F1 to F6, +, -, the arrows, Enter,
    // Space) or one the Communications box needs for its text (Ctrl+C copies a selection there,
    // Ctrl+A selects all): the display is copied with Ctrl+Shift+C.
    RecordAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    PlayAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    SaveDisplayAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    CopyDisplayAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    // Also while the focus is in the Communications box or on a scroll bar.
    for (QAction* action : {RecordAction, PlayAction, SaveDisplayAction, CopyDisplayAction})
        action->setShortcutContext(Qt::WindowShortcut);

    connect(RecordAction, &QAction::triggered, this, &RecordingTools::RecordInputs);
    connect(StopRecordingAction, &QAction::triggered, this, &RecordingTools::StopRecording);
    connect(PlayAction, &QAction::triggered, this, &RecordingTools::PlayInputs);
    connect(DemoAction, &QAction::triggered, this, &RecordingTools::DemoFlight);
    connect(StopPlayingAction, &QAction::triggered, this, &RecordingTools::StopPlayingByUser);
    connect(SaveDisplayAction, &QAction::triggered, this, &RecordingTools::SaveDisplayAs);
    connect(CopyDisplayAction, &QAction::triggered, this, &RecordingTools::CopyDisplay);
    connect(SaveStateAction, &QAction::triggered, this, &RecordingTools::SaveState);
    connect(LoadStateAction, &QAction::triggered, this, &RecordingTools::LoadState);
}

void RecordingTools::ShowProblem(const QString& text) {
    // Not modal: the instrument goes on running while the message is read.
    auto* box = new QMessageBox(QMessageBox::Warning, Shell.Top->windowTitle(), text,
                                QMessageBox::Ok, Shell.Top);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

// --- Recording -----------------------------------------------------------------------------------

void RecordingTools::Note(ScriptOp op, long value, InputEvent event) {
    if (PlayApplying)
        PlayApplying = false;
    else if (Player.Playing())
        StopPlaying();
    switch (op) {
    case ScriptOp::On:
        Recorder.PowerOn();
        break;
    case ScriptOp::Off:
        Recorder.PowerOff();
        break;
    case ScriptOp::Latch:
        Recorder.Latch(event);
        break;
    case ScriptOp::Alt:
        Recorder.Altitude(int32_t(value));
        break;
    case ScriptOp::Vsi:
        Recorder.VerticalSpeed(int32_t(value));
        break;
    case ScriptOp::Asi:
        Recorder.AirspeedReading(int32_t(value));
        break;
    case ScriptOp::Sensor:
        Recorder.AltitudeSensor(value != 0);
        break;
    default:
        break;
    }
}

bool RecordingTools::TakeTick() {
    if (Player.Playing()) return false;
    RecordTick();
    return true;
}

void RecordingTools::RecordTick() {
    Recorder.Tick();
    if (!Recorder.Failed()) return;
    StopRecordingAction->setEnabled(false);
    ShowProblem(QString::fromLocal8Bit(Recorder.TakeFailure().c_str()));
}

bool RecordingTools::RecordInputsTo(const QString& path) {
    std::string error;
    const bool started = Recorder.Start(path.toLocal8Bit().toStdString(), error);
    StopRecordingAction->setEnabled(started);
    if (!started) ShowProblem(tr("The inputs are not being recorded: %1").arg(error.c_str()));
    return started;
}

void RecordingTools::RecordInputs() {
    const QString path =
        QFileDialog::getSaveFileName(Shell.Top, tr("Record Inputs"), QString(RecordingFileName),
                                     tr("Scripts (*.txt);;All files (*)"));
    if (!path.isEmpty()) RecordInputsTo(path);
}

void RecordingTools::StopRecording() {
    std::string error;
    const bool written = Recorder.Stop(error);
    StopRecordingAction->setEnabled(false);
    if (!written) ShowProblem(QString::fromLocal8Bit(error.c_str()));
}

// --- Playing -------------------------------------------------------------------------------------

bool RecordingTools::FrameDue() {
    if (Player.Playing()) PlayUntilFrame(true);
    if (PowerOffRequested()) return false;
    Recorder.Frame();
    return true;
}

void RecordingTools::StopPlaying() {
    Player.Stop();
    ++PlayGeneration;
    if (PlayWait) PlayWait->quit();
    ShowPlayProgress();
}

void RecordingTools::StopPlayingByUser() {
    if (Player.Playing()) StopPlaying();
}

int RecordingTools::PlayedPercent() const {
    return Player.Playing() ? Player.Percent() : -1;
}

// "Playing demo-flight.txt: 42 %" in the status line and the title while a script plays.
void RecordingTools::ShowPlayProgress() {
    const int percent = PlayedPercent();
    if (percent < 0 && !PlayFailures.isEmpty()) {
        ShowProblem(
            tr("%1: %n expectation(s) failed:\n", nullptr, int(PlayFailures.size())).arg(PlayName) +
            PlayFailures.join('\n'));
        PlayFailures.clear();
    }
    StopPlayingAction->setEnabled(percent >= 0);
    if (percent == ShownPercent) return;
    ShownPercent = percent;
    if (percent < 0) {
        Shell.StatusLine->clearMessage();
        Shell.Top->setWindowTitle(BaseTitle);
        return;
    }
    const QString doing = tr("Playing %1: %2 %").arg(PlayName).arg(percent);
    Shell.StatusLine->showMessage(doing);
    Shell.Top->setWindowTitle(tr("%1 - %2").arg(doing, BaseTitle));
}

bool RecordingTools::PlayScript(const QByteArray& script, const QString& name) {
    StopPlaying();
    std::istringstream in(script.toStdString());
    std::string error;
    if (!Player.Load(in, error)) {
        ShowProblem(tr("%1 was not played, %2").arg(name, QString::fromLocal8Bit(error.c_str())));
        return false;
    }
    if (Player.Empty()) {
        ShowProblem(tr("%1 was not played: it holds no inputs, frames or clock ticks.").arg(name));
        return false;
    }
    ++PlayGeneration;
    PlayName = name;
    PlayFailures.clear();
    PlaySeenOn = Shell.LoopRunning() && !PowerOffRequested();
    Player.Start(PlaySeenOn);
    PlayClock.start();
    PlayTicks = 0;
    ShowPlayProgress();
    PlayUntilFrame(false);
    return true;
}

bool RecordingTools::PlayInputsFrom(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowProblem(tr("%1 cannot be read: %2").arg(path, file.errorString()));
        return false;
    }
    if (file.size() > LargestScript) {
        ShowProblem(tr("%1 is too large to be a script.").arg(path));
        return false;
    }
    return PlayScript(file.readAll(), QFileInfo(path).fileName());
}

void RecordingTools::PlayInputs() {
    StopPlaying();
    const QString path = QFileDialog::getOpenFileName(Shell.Top, tr("Play Inputs"), QString(),
                                                      tr("Scripts (*.txt);;All files (*)"));
    if (!path.isEmpty()) PlayInputsFrom(path);
}

// The demo flight plays the same whatever ran before: its first line, "fresh", starts it on an
// instrument and controls as a newly started program has them. A run loop on the stack ends
// first, so that the demo runs its own.
void RecordingTools::DemoFlight() {
    QFile demo(QStringLiteral(":/kdr7/") + DemoFlightName);
    if (!demo.open(QIODevice::ReadOnly)) return;
    const QByteArray script = demo.readAll();
    StopPlaying();
    if (Shell.LoopRunning()) {
        // The run loop on the stack ends first; the demo starts once it has.
        if (!PowerOffRequested()) Shell.SwitchOff();
        QTimer::singleShot(0, this, &RecordingTools::DemoFlight);
        return;
    }
    PlayScript(script, QString(DemoFlightName));
}

// Takes the played script's inputs up to its next frame. In the run loop that frame is taken
// and runs next; outside it, "on" starts the run loop and the script goes on inside it.
void RecordingTools::PlayUntilFrame(bool inLoop) {
    const uint32_t generation = PlayGeneration;
    while (generation == PlayGeneration && Player.Playing()) {
        const ScriptPlayer::Step step = Player.Peek();
        if (step.Op == ScriptPlayer::Frame && Shell.LoopRunning()) {
            if (inLoop) Player.Pop();
            return;
        }
        // Ticks before the first "on" only set the clock's phase: nothing shows them, so they
        // are taken at once, and the clock's real pace begins with the instrument.
        if (step.Op == ScriptOp::Clock && PlaySeenOn && !WaitForPlayTick(generation)) return;
        Player.Pop();
        if (step.Op == ScriptOp::On && !PlaySeenOn) {
            PlaySeenOn = true;
            PlayClock.restart();
            PlayTicks = 0;
        }
        ApplyPlayStep(step); // "on" outside the run loop returns only when the loop has ended
        if (step.Op == ScriptOp::Clock) ShowPlayProgress();
    }
    ShowPlayProgress();
}

// Played ticks keep the clock's real pace, so a recorded flight plays as long as it was flown.
// The window goes on handling input meanwhile: any of it stops the script.
bool RecordingTools::WaitForPlayTick(uint32_t generation) {
    const qint64 due = qint64(PlayTicks) * ClockPeriodMs;
    if (PlayClock.elapsed() > due + ClockPeriodMs) {
        // Held up (a dialog, a slow machine): go on from now rather than rush to catch up.
        PlayClock.restart();
        PlayTicks = 0;
        return generation == PlayGeneration;
    }
    while (generation == PlayGeneration && PlayClock.elapsed() < due) {
        QEventLoop wait;
        PlayWait = &wait;
        QTimer::singleShot(int(due - PlayClock.elapsed()), &wait, &QEventLoop::quit);
        wait.exec();
        PlayWait = nullptr;
    }
    return generation == PlayGeneration;
}

// Each step goes through the control a user would use, marked as the script's own.
void RecordingTools::ApplyPlayStep(const ScriptPlayer::Step& step) {
    PlayApplying = true;
    switch (step.Op) {
    case ScriptOp::On:
        Shell.SwitchOn(); // outside the run loop this runs it, the script going on inside
        break;
    case ScriptOp::Off:
        Shell.SwitchOff();
        break;
    case ScriptOp::Latch:
        Shell.Latch(step.Event);
        break;
    case ScriptOp::Alt:
        Shell.AltitudeBar->setValue(int(step.Value));
        break;
    case ScriptOp::Vsi:
        Shell.VerticalSpeedBar->setValue(int(step.Value));
        break;
    case ScriptOp::Asi:
        Shell.AirspeedBar->setValue(int(step.Value));
        break;
    case ScriptOp::Sensor:
        Shell.SensorCheck->setChecked(step.Value != 0);
        break;
    case ScriptOp::Clock:
        ++PlayTicks;
        RecordTick();
        TimerTick();
        break;
    case ScriptOp::Expect:
        CheckPlayedExpectation(step);
        break;
    case ScriptOp::Fresh:
        StartFresh();
        break;
    default:
        break; // a frame while the run loop is not running: the driver skips it too
    }
    PlayApplying = false;
}

// "fresh" as the driver has it: the instrument as a newly started program has it, switched off,
// and the controls as a new window has them (the sensors at 0, the altitude sensor working, the
// lamp dark). Each control moved is the script's own input, recorded as any other.
void RecordingTools::StartFresh() {
    if (Shell.LoopRunning() && !PowerOffRequested()) {
        PlayApplying = true;
        Shell.SwitchOff();
    }
    Recorder.Fresh();
    FreshInstrument();
    // A run loop on the stack ends before its next frame, unless "on" comes first.
    if (Shell.LoopRunning()) RequestPowerOff();
    for (QScrollBar* bar : {Shell.AltitudeBar, Shell.VerticalSpeedBar, Shell.AirspeedBar}) {
        PlayApplying = true;
        bar->setValue(0);
    }
    PlayApplying = true;
    Shell.SensorCheck->setChecked(true);
    PlayApplying = false;
    Shell.SetLamp(LampMaroon);
    Shell.ShowDisplay();
}

// An "expect" line checked as the driver checks it; what failed is shown when the play ends.
void RecordingTools::CheckPlayedExpectation(const ScriptPlayer::Step& step) {
    std::vector<std::string> lines;
    for (const QByteArray& line : Shell.CommsBytes().split('\n'))
        if (!line.isEmpty()) lines.push_back(line.toStdString());
    ExpectationContext context;
    context.Lamp = Shell.LampColour();
    context.CommsCount = lines.size();
    if (!lines.empty()) context.LastComms = &lines.back();
    const std::string failure = FailedExpectation(Player.ExpectationOf(step), context);
    if (!failure.empty())
        PlayFailures << QString::fromStdString(ScriptLineMessage(Player.LineOf(step), failure));
}

// --- The display ---------------------------------------------------------------------------------

bool RecordingTools::SaveDisplayTo(const QString& path, int scale) {
    QString error;
    if (!SaveDisplayPicture(path, scale, error)) {
        ShowProblem(tr("The display was not saved: %1").arg(error));
        return false;
    }
    ExportScale = scale;
    return true;
}

void RecordingTools::SaveDisplayAs() {
    const QString path =
        QFileDialog::getSaveFileName(Shell.Top, tr("Save Display As"), QString(DisplayFileName),
                                     tr("PNG pictures (*.png);;All files (*)"));
    if (path.isEmpty()) return;
    bool chosen = false;
    const int scale = QInputDialog::getInt(Shell.Top, tr("Save Display As"),
                                           tr("Screen pixels per display pixel:"), ExportScale, 1,
                                           DisplayExportMaxScale, 1, &chosen);
    if (chosen) SaveDisplayTo(path, scale);
}

void RecordingTools::CopyDisplay() {
    QGuiApplication::clipboard()->setImage(DisplayImage(ExportScale));
}

// --- The instrument's state ----------------------------------------------------------------------

bool RecordingTools::SaveStateTo(const QString& path) {
    std::string error;
    if (SaveSnapshotFile(path.toLocal8Bit().toStdString(), error)) return true;
    ShowProblem(tr("The state was not saved: %1").arg(QString::fromLocal8Bit(error.c_str())));
    return false;
}

// Loading is an input of the user's: it stops a played script. Switched on, the instrument
// carries on from the loaded state at the next frame; switched off, the display shows the
// loaded frame until On, which powers up as always. The scroll bars take the sensor positions
// the state holds; the Altitude Sensor box stays as the user set it, as the driver's does.
bool RecordingTools::LoadStateFrom(const QString& path) {
    if (Player.Playing()) StopPlaying();
    std::string error;
    if (!LoadSnapshotFile(path.toLocal8Bit().toStdString(), error)) {
        ShowProblem(tr("%1 was not loaded: %2")
                        .arg(QFileInfo(path).fileName(), QString::fromLocal8Bit(error.c_str())));
        return false;
    }
    const SensorPositions held = HeldSensorPositions();
    Shell.AltitudeBar->setValue(held.Altitude);
    Shell.VerticalSpeedBar->setValue(held.VerticalSpeed);
    Shell.AirspeedBar->setValue(held.AirspeedReading);
    Recorder.StateLoaded(); // after the bars, so that the recording ends up in the loaded state
    Shell.ShowDisplay();
    return true;
}

void RecordingTools::SaveState() {
    const QString path =
        QFileDialog::getSaveFileName(Shell.Top, tr("Save State"), QString(StateFileName),
                                     tr("Instrument states (*.kdr7);;All files (*)"));
    if (!path.isEmpty()) SaveStateTo(path);
}

void RecordingTools::LoadState() {
    const QString path = QFileDialog::getOpenFileName(
        Shell.Top, tr("Load State"), QString(), tr("Instrument states (*.kdr7);;All files (*)"));
    if (!path.isEmpty()) LoadStateFrom(path);
}
