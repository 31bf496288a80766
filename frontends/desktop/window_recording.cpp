// The window's File and Edit items for recording its inputs as a script, playing a script back
// through its controls, and saving or copying the display.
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
#include "frontends/desktop/display_export.h"
#include "frontends/desktop/main_window.h"

namespace {

constexpr qint64 PlayTickMs = 100;                 // the played clock keeps the window's pace
constexpr qint64 LargestScript = 16 * 1024 * 1024; // some twenty hours of recorded inputs

} // namespace

void TfrmMain::CreateRecordingMenus() {
    RecordInputs1 = new QAction(tr("&Record Inputs..."), this);
    StopRecording1 = new QAction(tr("S&top Recording"), this);
    PlayInputs1 = new QAction(tr("&Play Inputs..."), this);
    StopPlaying1 = new QAction(tr("Stop P&laying"), this);
    DemoFlight1 = new QAction(tr("&Demo Flight"), this);
    SaveDisplayAs1 = new QAction(tr("&Save Display As..."), this);
    StopRecording1->setEnabled(false);
    StopPlaying1->setEnabled(false);
    for (QAction* action : {RecordInputs1, StopRecording1, PlayInputs1, StopPlaying1, DemoFlight1})
        File1->insertAction(Exit1, action);
    File1->insertSeparator(Exit1);
    File1->insertAction(Exit1, SaveDisplayAs1);
    File1->insertSeparator(Exit1);
    Edit1 = MainMenu1->addMenu(tr("&Edit"));
    CopyDisplay1 = Edit1->addAction(tr("&Copy Display"));
    // Adds to the recording being made what the display shows now, as expect lines.
    ExpectThisScreen1 = Edit1->addAction(tr("&Expect This Screen"));
    ExpectThisScreen1->setEnabled(false);
    connect(ExpectThisScreen1, &QAction::triggered, this, [this] { Recorder.ExpectThisScreen(); });
    connect(StopRecording1, &QAction::changed, this,
            [this] { ExpectThisScreen1->setEnabled(StopRecording1->isEnabled()); });

    // The desktop's usual keys, none of them a bezel key (F1 to F6, +, -, the arrows, Enter,
    // Space) or one the Communications box needs for its text (Ctrl+C copies a selection there,
    // Ctrl+A selects all): the display is copied with Ctrl+Shift+C.
    Exit1->setShortcut(QKeySequence::Quit);
    RecordInputs1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    PlayInputs1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    SaveDisplayAs1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    CopyDisplay1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    // Also while the focus is in the Communications box or on a scroll bar.
    for (QAction* action : {Exit1, RecordInputs1, PlayInputs1, SaveDisplayAs1, CopyDisplay1})
        action->setShortcutContext(Qt::WindowShortcut);

    connect(RecordInputs1, &QAction::triggered, this, &TfrmMain::RecordInputs);
    connect(StopRecording1, &QAction::triggered, this, &TfrmMain::StopRecording);
    connect(PlayInputs1, &QAction::triggered, this, &TfrmMain::PlayInputs);
    connect(DemoFlight1, &QAction::triggered, this, &TfrmMain::DemoFlight);
    connect(StopPlaying1, &QAction::triggered, this, &TfrmMain::StopPlayingByUser);
    connect(SaveDisplayAs1, &QAction::triggered, this, &TfrmMain::SaveDisplayAs);
    connect(CopyDisplay1, &QAction::triggered, this, &TfrmMain::CopyDisplay);
    // The run loop reads the box every frame; a recording needs to know when it changes.
    connect(CheckBox1, &QCheckBox::toggled, this,
            [this](bool checked) { NoteInput(ScriptOp::Sensor, checked ? 1 : 0); });
}

void TfrmMain::ShowProblem(const QString& text) {
    // Not modal: the instrument goes on running while the message is read.
    auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

// --- Recording -----------------------------------------------------------------------------------

void TfrmMain::NoteInput(ScriptOp op, long value, InputEvent event) {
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

void TfrmMain::Latch(InputEvent event) {
    NoteInput(ScriptOp::Latch, 0, event);
    LatchEvent(event);
}

bool TfrmMain::NoteTick() {
    if (Player.Playing()) return false;
    RecordTick();
    return true;
}

void TfrmMain::RecordTick() {
    Recorder.Tick();
    if (!Recorder.Failed()) return;
    StopRecording1->setEnabled(false);
    ShowProblem(QString::fromLocal8Bit(Recorder.TakeFailure().c_str()));
}

bool TfrmMain::RecordInputsTo(const QString& path) {
    std::string error;
    const bool started = Recorder.Start(path.toLocal8Bit().toStdString(), error);
    StopRecording1->setEnabled(started);
    if (!started) ShowProblem(tr("The inputs are not being recorded: %1").arg(error.c_str()));
    return started;
}

void TfrmMain::RecordInputs() {
    const QString path =
        QFileDialog::getSaveFileName(this, tr("Record Inputs"), QStringLiteral("inputs.txt"),
                                     tr("Scripts (*.txt);;All files (*)"));
    if (!path.isEmpty()) RecordInputsTo(path);
}

void TfrmMain::StopRecording() {
    std::string error;
    const bool written = Recorder.Stop(error);
    StopRecording1->setEnabled(false);
    if (!written) ShowProblem(QString::fromLocal8Bit(error.c_str()));
}

// --- Playing -------------------------------------------------------------------------------------

bool TfrmMain::FrameDue() {
    if (Player.Playing()) PlayUntilFrame(true);
    if (PowerOffRequested()) return false;
    Recorder.Frame();
    return true;
}

void TfrmMain::StopPlaying() {
    Player.Stop();
    ++PlayGeneration;
    if (PlayWait) PlayWait->quit();
    ShowPlayProgress();
}

void TfrmMain::StopPlayingByUser() {
    if (Player.Playing()) StopPlaying();
}

int TfrmMain::PlayedPercent() const {
    return Player.Playing() ? Player.Percent() : -1;
}

// "Playing demo-flight.txt: 42 %" in the status line and the title while a script plays.
void TfrmMain::ShowPlayProgress() {
    const int percent = PlayedPercent();
    if (percent < 0 && !PlayFailures.isEmpty()) {
        ShowProblem(
            tr("%1: %n expectation(s) failed:\n", nullptr, int(PlayFailures.size())).arg(PlayName) +
            PlayFailures.join('\n'));
        PlayFailures.clear();
    }
    StopPlaying1->setEnabled(percent >= 0);
    if (percent == ShownPercent) return;
    ShownPercent = percent;
    const QString title = WindowTitle();
    if (percent < 0) {
        StatusBar1->clearMessage();
        setWindowTitle(title);
        return;
    }
    const QString doing = tr("Playing %1: %2 %").arg(PlayName).arg(percent);
    StatusBar1->showMessage(doing);
    setWindowTitle(tr("%1 - %2").arg(doing, title));
}

bool TfrmMain::PlayScript(const QByteArray& script, const QString& name) {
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
    PlaySeenOn = RunLoopActive && !PowerOffRequested();
    Player.Start(PlaySeenOn);
    PlayClock.start();
    PlayTicks = 0;
    ShowPlayProgress();
    PlayUntilFrame(false);
    return true;
}

bool TfrmMain::PlayInputsFrom(const QString& path) {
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

void TfrmMain::PlayInputs() {
    StopPlaying();
    const QString path = QFileDialog::getOpenFileName(this, tr("Play Inputs"), QString(),
                                                      tr("Scripts (*.txt);;All files (*)"));
    if (!path.isEmpty()) PlayInputsFrom(path);
}

// The demo flight plays the same whatever ran before: on an instrument as a freshly started
// program has it (switched off first if it runs), with the sensors the script sets.
void TfrmMain::DemoFlight() {
    QFile demo(QStringLiteral(":/kdr7/demo-flight.txt"));
    if (!demo.open(QIODevice::ReadOnly)) return;
    const QByteArray script = demo.readAll();
    StopPlaying();
    if (RunLoopActive) {
        // The run loop on the stack ends first; the demo starts once it has.
        if (!PowerOffRequested()) {
            NoteInput(ScriptOp::Off);
            RequestPowerOff();
        }
        QTimer::singleShot(0, this, &TfrmMain::DemoFlight);
        return;
    }
    // The controls as a new window has them: each one moved is an input like any other.
    ScrollBar29->setValue(0);
    ScrollBar2->setValue(0);
    ScrollBar1->setValue(0);
    CheckBox1->setChecked(true);
    FreshProgramState();
    PlayScript(script, QStringLiteral("demo-flight.txt"));
}

// Takes the played script's inputs up to its next frame. In the run loop that frame is taken
// and runs next; outside it, "on" starts the run loop and the script goes on inside it.
void TfrmMain::PlayUntilFrame(bool inLoop) {
    const uint32_t generation = PlayGeneration;
    while (generation == PlayGeneration && Player.Playing()) {
        const ScriptPlayer::Step step = Player.Peek();
        if (step.Op == ScriptPlayer::Frame && RunLoopActive) {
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
bool TfrmMain::WaitForPlayTick(uint32_t generation) {
    const qint64 due = qint64(PlayTicks) * PlayTickMs;
    if (PlayClock.elapsed() > due + PlayTickMs) {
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
void TfrmMain::ApplyPlayStep(const ScriptPlayer::Step& step) {
    PlayApplying = true;
    switch (step.Op) {
    case ScriptOp::On:
        Button1Click(); // outside the run loop this runs it, the script going on inside
        break;
    case ScriptOp::Off:
        Button2Click();
        break;
    case ScriptOp::Latch:
        Latch(step.Event);
        break;
    case ScriptOp::Alt:
        ScrollBar29->setValue(int(step.Value));
        break;
    case ScriptOp::Vsi:
        ScrollBar2->setValue(int(step.Value));
        break;
    case ScriptOp::Asi:
        ScrollBar1->setValue(int(step.Value));
        break;
    case ScriptOp::Sensor:
        CheckBox1->setChecked(step.Value != 0);
        break;
    case ScriptOp::Clock:
        ++PlayTicks;
        RecordTick();
        TimerTick();
        break;
    case ScriptOp::Expect:
        CheckPlayedExpectation(step);
        break;
    default:
        break; // a frame while the run loop is not running: the driver skips it too
    }
    PlayApplying = false;
}

// An "expect" line checked as the driver checks it; what failed is shown when the play ends.
void TfrmMain::CheckPlayedExpectation(const ScriptPlayer::Step& step) {
    std::vector<std::string> lines;
    for (const QByteArray& line : Memo1->SentBytes().split('\n'))
        if (!line.isEmpty()) lines.push_back(line.toStdString());
    ExpectationContext context;
    context.Lamp = LampRgb;
    context.CommsCount = lines.size();
    if (!lines.empty()) context.LastComms = &lines.back();
    const std::string failure = FailedExpectation(Player.ExpectationOf(step), context);
    if (!failure.empty())
        PlayFailures << QString::fromStdString(ScriptLineMessage(Player.LineOf(step), failure));
}

// --- The display ---------------------------------------------------------------------------------

bool TfrmMain::SaveDisplayTo(const QString& path, int scale) {
    QString error;
    if (!SaveDisplayPicture(path, scale, error)) {
        ShowProblem(tr("The display was not saved: %1").arg(error));
        return false;
    }
    ExportScale = scale;
    return true;
}

void TfrmMain::SaveDisplayAs() {
    const QString path =
        QFileDialog::getSaveFileName(this, tr("Save Display As"), QStringLiteral("display.png"),
                                     tr("PNG pictures (*.png);;All files (*)"));
    if (path.isEmpty()) return;
    bool chosen = false;
    const int scale =
        QInputDialog::getInt(this, tr("Save Display As"), tr("Screen pixels per display pixel:"),
                             ExportScale, 1, DisplayExportMaxScale, 1, &chosen);
    if (chosen) SaveDisplayTo(path, scale);
}

void TfrmMain::CopyDisplay() {
    QGuiApplication::clipboard()->setImage(DisplayImage(ExportScale));
}
