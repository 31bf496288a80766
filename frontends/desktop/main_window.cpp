#include "frontends/desktop/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include "frontends/desktop/bezel_input.h"
#include "frontends/desktop/comms_box.h"
#include "frontends/desktop/display_view.h"
#include "frontends/desktop/face_control.h"
#include "frontends/desktop/lamp_control.h"
#include "frontends/desktop/recording_tools.h"

namespace {

// The form's font stood in for by a sans face of the same pixel height.
QFont FormFont(int pixelSize, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                      QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QRect GeometryOf(const ControlLayout& control) {
    return QRect(control.Left, control.Top, control.Width, control.Height);
}

QLabel* MakeLabel(const ControlLayout& control, QWidget* parent) {
    auto* label = new QLabel(QString::fromUtf8(control.Caption), parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Labels size themselves to their text; the stand-in font may need a pixel or two more
    // than the form's own.
    QRect geometry = GeometryOf(control);
    geometry.setWidth(qMax(control.Width, label->sizeHint().width()));
    label->setGeometry(geometry);
    return label;
}

QPushButton* MakeButton(const ControlLayout& control, QWidget* parent) {
    auto* button = new QPushButton(QString::fromUtf8(control.Caption), parent);
    button->setAutoDefault(false);
    // The knob's "+" and "-" in a larger bold face.
    if (control.Latches != EvNone) button->setFont(FormFont(TurnButtonPixels, true));
    return button;
}

QScrollBar* MakeScrollBar(const ControlLayout& control, QWidget* parent) {
    auto* bar = new QScrollBar(Qt::Horizontal, parent);
    bar->setRange(control.Minimum, control.Maximum);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    bar->setValue(control.Initial);
    bar->setFocusPolicy(Qt::StrongFocus);
    return bar;
}

QWidget* MakeClickArea(QWidget* parent) {
    auto* area = new QWidget(parent);
    area->setCursor(Qt::PointingHandCursor);
    return area;
}

QWidget* MakeDisplayPanel(QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setAutoFillBackground(true);
    QPalette black = panel->palette();
    black.setColor(QPalette::Window, Qt::black);
    panel->setPalette(black);
    return panel;
}

QCheckBox* MakeCheckBox(const ControlLayout& control, QWidget* parent) {
    auto* box = new QCheckBox(QString::fromUtf8(control.Caption), parent);
    box->setChecked(control.Initial != 0);
    return box;
}

QStatusBar* MakeStatusBar(QWidget* parent) {
    auto* bar = new QStatusBar(parent);
    bar->setSizeGripEnabled(false);
    return bar;
}

} // namespace

// The pictures live in the window's library; a static library needs its resources registered.
static void RegisterShellResources() {
    static bool registered = false;
    if (registered) return;
    Q_INIT_RESOURCE(shell);
    registered = true;
}

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    RegisterShellResources();
    setWindowTitle(WindowTitle());
    // A fixed dialog-like window: close box only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(QStringLiteral(":/kdr7/kdr7-simulator.svg")));
    setFont(FormFont(CaptionPixels, false));
    // Message boxes and tooltips speak in the window's font too.
    QApplication::setFont(font(), "QMessageBox");
    QToolTip::setFont(font());

    CreateControls();
    CreateMenus();
    SetTabOrder();

    ClockTimer = new QTimer(this);
    ClockTimer->setInterval(ClockPeriodMs);
    ClockTimer->setTimerType(Qt::PreciseTimer);
    connect(ClockTimer, &QTimer::timeout, this, &MainWindow::ClockTick);

    Presentation = std::make_unique<DisplayView>(DisplayPanel);
    const BezelInput::Controls bezel = {this,
                                        Face,
                                        LeftKeyArea,
                                        RightKeyArea,
                                        KnobArea,
                                        CommsBox,
                                        DisplayPanel,
                                        Presentation->Container(),
                                        Presentation->Surface()};
    Bezel = std::make_unique<BezelInput>(
        bezel,
        BezelInput::Actions{[this](InputEvent event) { Latch(event); },
                            [this]() { OnButton->click(); }, [this]() { OffButton->click(); }});
    ClockTimer->start();
    PaceClock.start();

    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    CentreOnScreen();
    // The tooltips of every control of the window.
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
    ClockTimer->stop();
    Bezel.reset();
    Presentation.reset();
}

// One widget for each row of the layout table, in its order: later rows lie above earlier ones.
void MainWindow::CreateControls() {
    Client = new QWidget(this);
    Client->setFixedSize(ClientWidth, ClientHeight);
    Client->setAutoFillBackground(true);
    QPalette face = Client->palette();
    face.setColor(QPalette::Window, QColor(QRgb(ClientColour)));
    Client->setPalette(face);
    setCentralWidget(Client);

    for (const ControlLayout& control : WindowLayout) {
        QWidget* parent = control.Parent == Control::Count ? Client : Controls[int(control.Parent)];
        QWidget* widget = CreateControl(control, parent);
        if (control.Kind != ControlKind::Label) widget->setGeometry(GeometryOf(control));
        widget->setObjectName(QString::fromUtf8(control.Name));
        if (control.ToolTip) widget->setToolTip(QString::fromStdString(ToolTipText(control)));
        const QString spoken = control.AccessibleName
                                   ? QString::fromUtf8(control.AccessibleName)
                                   : QString::fromStdString(PlainCaption(control.Caption));
        if (!spoken.isEmpty()) widget->setAccessibleName(spoken);
        Controls[int(control.Id)] = widget;
    }

    connect(OnButton, &QPushButton::clicked, this, &MainWindow::SwitchOn);
    connect(OffButton, &QPushButton::clicked, this, &MainWindow::SwitchOff);
    connect(AltitudeBar, &QScrollBar::valueChanged, this, &MainWindow::AltitudeMoved);
    connect(VerticalSpeedBar, &QScrollBar::valueChanged, this, &MainWindow::VerticalSpeedMoved);
    connect(AirspeedBar, &QScrollBar::valueChanged, this, &MainWindow::AirspeedMoved);
    // The run loop reads the box every frame; a recording needs to know when it changes.
    connect(SensorCheck, &QCheckBox::toggled, this,
            [this](bool checked) { Tools->Note(ScriptOp::Sensor, checked ? 1 : 0); });
}

// The widget of one row; the members that name controls by role are set here.
QWidget* MainWindow::CreateControl(const ControlLayout& control, QWidget* parent) {
    switch (control.Kind) {
    case ControlKind::Face:
        return Face = new FaceControl(parent);
    case ControlKind::ClickArea: {
        QWidget* area = MakeClickArea(parent);
        if (control.Id == Control::LeftKeyArea) LeftKeyArea = area;
        if (control.Id == Control::RightKeyArea) RightKeyArea = area;
        if (control.Id == Control::KnobArea) KnobArea = area;
        return area;
    }
    case ControlKind::Label: {
        QLabel* label = MakeLabel(control, parent);
        if (control.Id == Control::AltitudeValue) AltitudeValue = label;
        if (control.Id == Control::VerticalSpeedValue) VerticalSpeedValue = label;
        if (control.Id == Control::AirspeedValue) AirspeedValue = label;
        return label;
    }
    case ControlKind::Lamp:
        return AlarmLamp = new LampControl(parent, LampMaroon);
    case ControlKind::StatusBar:
        return StatusBar = MakeStatusBar(parent);
    case ControlKind::Button: {
        QPushButton* button = MakeButton(control, parent);
        if (control.Id == Control::OnButton) OnButton = button;
        if (control.Id == Control::OffButton) OffButton = button;
        if (control.Id == Control::KnobUpButton) KnobUpButton = button;
        if (control.Id == Control::KnobDownButton) KnobDownButton = button;
        const InputEvent event = control.Latches;
        if (event != EvNone)
            connect(button, &QPushButton::clicked, this,
                    [this, event]() { Bezel->ShowAndLatch(event); });
        return button;
    }
    case ControlKind::Display:
        return DisplayPanel = MakeDisplayPanel(parent);
    case ControlKind::Slider: {
        QScrollBar* bar = MakeScrollBar(control, parent);
        if (control.Id == Control::AltitudeBar) AltitudeBar = bar;
        if (control.Id == Control::VerticalSpeedBar) VerticalSpeedBar = bar;
        if (control.Id == Control::AirspeedBar) AirspeedBar = bar;
        return bar;
    }
    case ControlKind::Group:
        return new QGroupBox(QString::fromUtf8(control.Caption), parent);
    case ControlKind::TextBox:
        return CommsBox = new CommsTextBox(parent);
    case ControlKind::CheckBox: {
        QCheckBox* box = MakeCheckBox(control, parent);
        if (control.Id == Control::SensorCheck) SensorCheck = box;
        if (control.Id == Control::CalibrateCheck) CalibrateCheck = box;
        return box;
    }
    }
    return new QWidget(parent);
}

void MainWindow::SetTabOrder() {
    Control order[ControlCount];
    const int count = TabOrder(order);
    for (int i = 0; i + 1 < count; ++i)
        QWidget::setTabOrder(Controls[int(order[i])], Controls[int(order[i + 1])]);
}

void MainWindow::CentreOnScreen() {
    const QScreen* where = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!where) return;
    QRect frame = frameGeometry();
    frame.moveCenter(where->availableGeometry().center());
    move(frame.topLeft());
}

// Every input passes here or through Tools->Note: it is recorded, and one the user makes stops
// a played script. The event is latched only while none is pending.
void MainWindow::Latch(InputEvent event) {
    Tools->Note(ScriptOp::Latch, 0, event);
    LatchEvent(event);
}

void MainWindow::ShowValue(QLabel* label, int value) {
    label->setText(QString::number(value));
    label->resize(label->sizeHint().width(), label->height());
}

void MainWindow::AltitudeMoved() {
    const int position = AltitudeBar->value();
    Tools->Note(ScriptOp::Alt, position);
    ShowValue(AltitudeValue, position);
    SetAltitude(position);
}

// The number takes the place of the "VSI:" caption on purpose: the window has no separate label
// for the vertical speed, so from the first change on that label shows only the number.
void MainWindow::VerticalSpeedMoved() {
    const int position = VerticalSpeedBar->value();
    Tools->Note(ScriptOp::Vsi, position);
    ShowValue(VerticalSpeedValue, position);
    SetVerticalSpeed(position);
}

void MainWindow::AirspeedMoved() {
    const int position = AirspeedBar->value();
    Tools->Note(ScriptOp::Asi, position);
    ShowValue(AirspeedValue, position);
    SetAirspeedReading(position);
}

void MainWindow::SwitchOn() {
    // A click still waiting when the window was closed, or the application told to quit, in
    // the same message processing: starting now would run the instrument on a hidden window
    // and keep the program from ever ending.
    if (WindowEnding) return;
    Tools->Note(ScriptOp::On);
    PowerOnSequence();
    Face->setFocus(Qt::OtherFocusReason); // the keys now work the instrument
    // Clicked while running, the loop already on the stack simply goes on from the fresh
    // state: restarting in place keeps the stack flat however often "On" is pressed.
    if (RunLoopActive) return;
    RunLoop();
}

void MainWindow::RunLoop() {
    RunLoopActive = true;
    ++LoopEntries;
    const QScreen* where =
        Presentation->Surface()->screen() ? Presentation->Surface()->screen() : screen();
    Pacer.SetRefreshRate(where ? where->refreshRate() : 0.0);
    Pacer.Restart();
    while (Tools->FrameDue()) LoopFrame();
    RunLoopActive = false;
}

void MainWindow::LoopFrame() {
    const FrameHooks hooks = {this, HookSetLamp, HookAltitudeSensor, HookAddSerialLine};
    RunFrameSteps(hooks);
    Presentation->Present();
    const int64_t swapStart = PaceClock.nsecsElapsed();
    Presentation->Swap();
    ++FrameCount;
    const int64_t swapEnd = PaceClock.nsecsElapsed();
    const int64_t wait = PacingOn ? Pacer.AfterSwap(swapEnd, swapEnd - swapStart) : 0;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (wait > 0) WaitForNextFrame(swapEnd + wait);
}

// Until the next frame is due the window goes on handling its events (the clock's ticks, the
// user's input) and the processor rests.
void MainWindow::WaitForNextFrame(int64_t due) {
    const int64_t left = due - PaceClock.nsecsElapsed();
    const int ms = int(left / 1000000);
    if (ms <= 0 || PowerOffRequested() || !PacingOn) return;
    QEventLoop wait;
    QTimer::singleShot(ms, Qt::PreciseTimer, &wait, &QEventLoop::quit);
    wait.exec();
}

void MainWindow::SetPaced(bool paced) {
    PacingOn = paced;
    Pacer.Restart();
    if (UnpacedAction->isChecked() == paced) UnpacedAction->setChecked(!paced);
}

void MainWindow::SwitchOff() {
    Tools->Note(ScriptOp::Off);
    RequestPowerOff();
}

void MainWindow::Exit() {
    WindowEnding = true;
    SwitchOff();
    QCoreApplication::quit();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    WindowEnding = true;
    SwitchOff();
    event->accept();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    WindowEnding = false;
    // A move to a screen of another density: the face and the display are drawn for it.
    if (QWindow* handle = windowHandle())
        connect(handle, &QWindow::screenChanged, this, &MainWindow::ScreenChanged,
                Qt::UniqueConnection);
}

void MainWindow::ScreenChanged() {
    Face->update();
    Presentation->Repaint();
}

void MainWindow::ClockTick() {
    if (Tools->TakeTick()) TimerTick();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (Presentation) Presentation->FitToPanel();
}

// Tooltips open under their control, or over it near the screen's bottom, never on it: the
// control stays visible while its tip explains it.
bool MainWindow::ShowTipBeside(QObject* watched) {
    auto* control = qobject_cast<QWidget*>(watched);
    if (!control || control->window() != this || control->toolTip().isEmpty()) return false;
    const QRect where(control->mapToGlobal(QPoint(0, 0)), control->size());
    const QString tip = control->toolTip();
    QToolTip::showText(where.bottomLeft() + QPoint(0, 4), tip, control, control->rect());
    // The tip is placed with an offset for the mouse cursor and kept on the screen; move it
    // where it belongs once its size is known.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->inherits("QTipLabel") || !top->isVisible()) continue;
        QPoint at = where.bottomLeft() + QPoint(0, 4);
        const QRect screen = control->screen()->geometry();
        if (at.y() + top->height() > screen.bottom()) at.setY(where.top() - 4 - top->height());
        at.setX(qBound(screen.left(), at.x(), screen.right() + 1 - top->width()));
        top->move(at);
    }
    return true;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTip) return ShowTipBeside(watched);
    return false;
}

void MainWindow::HookSetLamp(void* context, uint32_t rgb) {
    static_cast<MainWindow*>(context)->AlarmLamp->SetColour(rgb);
}

uint8_t MainWindow::HookAltitudeSensor(void* context) {
    return static_cast<MainWindow*>(context)->SensorCheck->isChecked() ? 1 : 0;
}

void MainWindow::HookAddSerialLine(void* context, const char* line) {
    static_cast<MainWindow*>(context)->CommsBox->AddSentence(line);
}
