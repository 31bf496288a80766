#include "frontends/desktop/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGroupBox>
#include <QIcon>
#include <QMessageBox>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include "core/frontend.h"

namespace {

constexpr int ClientWidth = 503;
constexpr int ClientHeight = 329;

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

QLabel* MakeLabel(const QString& caption, QWidget* parent, int left, int top, int width) {
    auto* label = new QLabel(caption, parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Labels size themselves to their text; the stand-in font may need a pixel or two more
    // than the form's own.
    label->setGeometry(left, top, qMax(width, label->sizeHint().width()), 13);
    return label;
}

QPushButton* MakeButton(const QString& caption, QWidget* parent, QRect geometry) {
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    return button;
}

QScrollBar* MakeScrollBar(QWidget* parent, int top, int minimum, int maximum) {
    auto* bar = new QScrollBar(Qt::Horizontal, parent);
    bar->setGeometry(352, top, 137, 17);
    bar->setRange(minimum, maximum);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    bar->setValue(0);
    return bar;
}

QWidget* MakeClickArea(QWidget* parent, QRect geometry) {
    auto* area = new QWidget(parent);
    area->setGeometry(geometry);
    area->setCursor(Qt::PointingHandCursor);
    return area;
}

} // namespace

// The pictures live in the window's library; a static library needs its resources registered.
static void RegisterShellResources() {
    static bool registered = false;
    if (registered) return;
    Q_INIT_RESOURCE(shell);
    registered = true;
}

TfrmMain::TfrmMain(QWidget* parent) : QMainWindow(parent) {
    RegisterShellResources();
    setWindowTitle(WindowTitle());
    // A fixed dialog-like window: close box only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(QStringLiteral(":/kdr7/kdr7-simulator.svg")));
    setFont(FormFont(11, false));
    // Message boxes and tooltips speak in the window's font too.
    QApplication::setFont(font(), "QMessageBox");
    QToolTip::setFont(font());

    CreateControls();
    CreateRecordingMenus();
    CreateMoreMenus();
    SetTabOrder();
    SetToolTips();

    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, &TfrmMain::Timer1Timer);

    FormCreate();
    Timer1->start();
    PaceClock.start();

    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    CentreOnScreen();
    // One filter for the whole window: the keys wherever the focus is, the click areas, the
    // knob's wheel, the tooltips, the lamp's painting and the display's exposure.
    qApp->installEventFilter(this);
}

TfrmMain::~TfrmMain() {
    qApp->removeEventFilter(this);
    Timer1->stop();
    FormDestroy();
}

void TfrmMain::CreateControls() {
    Client = new QWidget(this);
    Client->setFixedSize(ClientWidth, ClientHeight);
    Client->setAutoFillBackground(true);
    QPalette face = Client->palette();
    face.setColor(QPalette::Window, QColor(240, 240, 240));
    Client->setPalette(face);
    setCentralWidget(Client);

    MainMenu1 = menuBar();
    File1 = MainMenu1->addMenu(QStringLiteral("&File"));
    Exit1 = File1->addAction(QStringLiteral("&Exit"));
    connect(Exit1, &QAction::triggered, this, &TfrmMain::Exit1Click);

    Image1 = new FaceControl(Client);
    Image1->setGeometry(0, 0, FaceControl::Width, FaceControl::Height);

    Image2 = MakeClickArea(Client, QRect(52, 192, 33, 33));
    Image3 = MakeClickArea(Client, QRect(154, 192, 33, 33));
    Image8 = MakeClickArea(Client, QRect(100, 196, 41, 41));

    Label55 = MakeLabel(QStringLiteral("Altitude:"), Client, 256, 8, 38);
    Label57 = MakeLabel(QStringLiteral("0"), Client, 304, 8, 6);
    Label3 = MakeLabel(QStringLiteral("VSI:"), Client, 256, 32, 20);
    Label1 = MakeLabel(QStringLiteral("ASI:"), Client, 256, 56, 20);
    Label2 = MakeLabel(QStringLiteral("0"), Client, 304, 56, 6);

    Shape1 = new QWidget(Client);
    Shape1->setGeometry(8, 248, 33, 65);

    StatusBar1 = new QStatusBar(Client);
    StatusBar1->setGeometry(0, 310, 503, 19);
    StatusBar1->setSizeGripEnabled(false);

    Button1 = MakeButton(QStringLiteral("&On"), Client, QRect(56, 272, 75, 25));
    Button2 = MakeButton(QStringLiteral("&Off"), Client, QRect(152, 272, 75, 25));
    Button3 = MakeButton(QStringLiteral("+"), Client, QRect(64, 232, 33, 25));
    Button4 = MakeButton(QStringLiteral("-"), Client, QRect(144, 232, 33, 25));
    Button3->setFont(FormFont(16, true));
    Button4->setFont(FormFont(16, true));
    connect(Button1, &QPushButton::clicked, this, &TfrmMain::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TfrmMain::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TfrmMain::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TfrmMain::Button4Click);

    Panel1 = new QWidget(Client);
    Panel1->setGeometry(40, 57, 161, 121);
    Panel1->setAutoFillBackground(true);
    QPalette black = Panel1->palette();
    black.setColor(QPalette::Window, Qt::black);
    Panel1->setPalette(black);
    PanelSurface = new QWindow;
    PanelSurface->setSurfaceType(QSurface::OpenGLSurface);
    // Clicks on the display belong to the window around it, as on the panel they replace.
    PanelSurface->setFlag(Qt::WindowTransparentForInput);
    PanelContainer = QWidget::createWindowContainer(PanelSurface, Panel1);
    PanelContainer->setGeometry(0, 0, 161, 121);
    PanelContainer->setFocusPolicy(Qt::NoFocus);


    ScrollBar29 = MakeScrollBar(Client, 8, AltitudeMin, AltitudeMax);
    connect(ScrollBar29, &QScrollBar::valueChanged, this, &TfrmMain::ScrollBar29Change);

    GroupBox1 = new QGroupBox(QStringLiteral(" Communications: "), Client);
    GroupBox1->setGeometry(248, 120, 249, 185);
    Memo1 = new CommsBox(GroupBox1);
    Memo1->setGeometry(2, 15, 245, 168);

    ScrollBar2 = MakeScrollBar(Client, 32, VerticalSpeedMin, VerticalSpeedMax);
    connect(ScrollBar2, &QScrollBar::valueChanged, this, &TfrmMain::ScrollBar2Change);

    CheckBox1 = new QCheckBox(QStringLiteral("Altitude Sensor"), Client);
    CheckBox1->setGeometry(256, 88, 97, 17);
    CheckBox1->setChecked(true);

    ScrollBar1 = MakeScrollBar(Client, 56, AirspeedReadingMin, AirspeedReadingMax);
    connect(ScrollBar1, &QScrollBar::valueChanged, this, &TfrmMain::ScrollBar1Change);

    CheckBox2 = new QCheckBox(QStringLiteral("Calibrate"), Client);
    CheckBox2->setGeometry(376, 88, 97, 17);
}

void TfrmMain::SetTabOrder() {
    QWidget* const order[] = {Button1, Button2,    Button3,   Button4,    Image1,   ScrollBar29,
                              Memo1,   ScrollBar2, CheckBox1, ScrollBar1, CheckBox2};
    for (size_t i = 0; i + 1 < sizeof(order) / sizeof(order[0]); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
    for (QScrollBar* bar : {ScrollBar29, ScrollBar2, ScrollBar1})
        bar->setFocusPolicy(Qt::StrongFocus);
}

void TfrmMain::CentreOnScreen() {
    const QScreen* where = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!where) return;
    QRect frame = frameGeometry();
    frame.moveCenter(where->availableGeometry().center());
    move(frame.topLeft());
}

// Bezel: each handler latches its event only while none is pending.
void TfrmMain::Image2Click() {
    Latch(EvLeftKey);
}
void TfrmMain::Image3Click() {
    Latch(EvRightKey);
}
void TfrmMain::Image8Click() {
    Latch(EvKnobPress);
}
void TfrmMain::Button3Click() {
    ShowAndLatch(EvKnobUp);
}
void TfrmMain::Button4Click() {
    ShowAndLatch(EvKnobDown);
}

void TfrmMain::ShowValue(QLabel* label, int value) {
    label->setText(QString::number(value));
    label->resize(label->sizeHint().width(), label->height());
}

void TfrmMain::ScrollBar29Change() {
    const int position = ScrollBar29->value();
    NoteInput(ScriptOp::Alt, position);
    ShowValue(Label57, position);
    SetAltitude(position);
}

// The number takes the place of the "VSI:" caption on purpose: the window has no separate label
// for the vertical speed, so from the first change on that label shows only the number.
void TfrmMain::ScrollBar2Change() {
    const int position = ScrollBar2->value();
    NoteInput(ScriptOp::Vsi, position);
    ShowValue(Label3, position);
    SetVerticalSpeed(position);
}

void TfrmMain::ScrollBar1Change() {
    const int position = ScrollBar1->value();
    NoteInput(ScriptOp::Asi, position);
    ShowValue(Label2, position);
    SetAirspeedReading(position);
}

void TfrmMain::Button1Click() {
    // A click still waiting when the window was closed, or the application told to quit, in
    // the same message processing: starting now would run the instrument on a hidden window
    // and keep the program from ever ending.
    if (WindowEnding) return;
    NoteInput(ScriptOp::On);
    PowerOnSequence();
    Image1->setFocus(Qt::OtherFocusReason); // the keys now work the instrument
    // Clicked while running, the loop already on the stack simply goes on from the fresh
    // state: restarting in place keeps the stack flat however often "On" is pressed.
    if (RunLoopActive) return;
    RunLoop();
}

void TfrmMain::RunLoop() {
    RunLoopActive = true;
    ++LoopEntries;
    const QScreen* where = PanelSurface->screen() ? PanelSurface->screen() : screen();
    Pacer.SetRefreshRate(where ? where->refreshRate() : 0.0);
    Pacer.Restart();
    while (FrameDue()) {
        volatile char mark = 0;
        StackMark = reinterpret_cast<uintptr_t>(&mark);
        LoopFrame();
    }
    RunLoopActive = false;
}

void TfrmMain::LoopFrame() {
    const FrameHooks hooks = {this, HookSetLamp, HookAltitudeSensor, HookAddSerialLine};
    RunFrameSteps(hooks);
    PresentFrame();
    const int64_t swapStart = PaceClock.nsecsElapsed();
    SwapFrame();
    ++FrameCount;
    const int64_t swapEnd = PaceClock.nsecsElapsed();
    const int64_t wait = PacingOn ? Pacer.AfterSwap(swapEnd, swapEnd - swapStart) : 0;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (wait > 0) WaitForNextFrame(swapEnd + wait);
}

// Until the next frame is due the window goes on handling its events (the clock's ticks, the
// user's input) and the processor rests.
void TfrmMain::WaitForNextFrame(int64_t due) {
    const int64_t left = due - PaceClock.nsecsElapsed();
    const int ms = int(left / 1000000);
    if (ms <= 0 || PowerOffRequested() || !PacingOn) return;
    QEventLoop wait;
    QTimer::singleShot(ms, Qt::PreciseTimer, &wait, &QEventLoop::quit);
    wait.exec();
}

void TfrmMain::SetPaced(bool paced) {
    PacingOn = paced;
    Pacer.Restart();
    if (Unpaced1->isChecked() == paced) Unpaced1->setChecked(!paced);
}

void TfrmMain::Button2Click() {
    NoteInput(ScriptOp::Off);
    RequestPowerOff();
}

void TfrmMain::Exit1Click() {
    WindowEnding = true;
    NoteInput(ScriptOp::Off);
    RequestPowerOff();
    QCoreApplication::quit();
}

void TfrmMain::FormClose() {
    NoteInput(ScriptOp::Off);
    RequestPowerOff();
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    WindowEnding = true;
    FormClose();
    event->accept();
}

void TfrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    WindowEnding = false;
    // A move to a screen of another density: the face and the display are drawn for it.
    if (QWindow* handle = windowHandle())
        connect(handle, &QWindow::screenChanged, this, &TfrmMain::ScreenChanged,
                Qt::UniqueConnection);
}

void TfrmMain::ScreenChanged() {
    Image1->update();
    FormPaint();
}

void TfrmMain::Timer1Timer() {
    if (NoteTick()) TimerTick();
}

void TfrmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TfrmMain::SetLamp(uint32_t rgb) {
    if (rgb == LampRgb) return;
    LampRgb = rgb;
    Shape1->update();
}

void TfrmMain::PaintLamp() {
    QPainter painter(Shape1);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor::fromRgb(QRgb(LampRgb)));
    // A circle as wide as the box, centred in its height.
    const int diameter = qMin(Shape1->width(), Shape1->height());
    const qreal left = (Shape1->width() - diameter) / 2.0;
    const qreal top = (Shape1->height() - diameter) / 2.0;
    painter.drawEllipse(QRectF(left + 0.5, top + 0.5, diameter - 1, diameter - 1));
}

void TfrmMain::AddCommsLine(const char* line) {
    Memo1->AddSentence(line);
}

void TfrmMain::HookSetLamp(void* context, uint32_t rgb) {
    static_cast<TfrmMain*>(context)->SetLamp(rgb);
}

uint8_t TfrmMain::HookAltitudeSensor(void* context) {
    return static_cast<TfrmMain*>(context)->CheckBox1->isChecked() ? 1 : 0;
}

void TfrmMain::HookAddSerialLine(void* context, const char* line) {
    static_cast<TfrmMain*>(context)->AddCommsLine(line);
}
