#include "gui_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWindow>
#include <cstring>

#include "core/frontend.h"

std::unique_ptr<WindowProbe> OpenWindow() {
    FreshProgramState();
    auto window = std::make_unique<WindowProbe>();
    // The tests count frames, not time: the loop runs as fast as the machine goes, except in
    // the tests of the pacing itself.
    window->SetPaced(false);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get(), 30000)) return window;
    if (window->DisplayHolder->isVisible())
        (void)QTest::qWaitFor([&]() { return window->DisplaySurface->isExposed(); }, 10000);
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window.get(), 10000);
    QTest::qWait(20);
    return window;
}

void RunInstrument(WindowProbe& window, const std::function<bool(uint64_t)>& step) {
    const uint64_t first = window.FramesShown();
    bool stopped = false;
    QElapsedTimer clock;
    clock.start();
    QTimer stepper;
    stepper.setInterval(0);
    QObject::connect(&stepper, &QTimer::timeout, [&]() {
        if (stopped || !window.LoopRunning()) return;
        // A step that never says stop fails its test instead of hanging the suite; the longest
        // test (10,000 clicks on "On") takes about 25 s, sanitized or not.
        const bool goOn = step(window.FramesShown() - first) && clock.elapsed() < 240000;
        if (goOn) return;
        stopped = true;
        if (window.LoopRunning()) QTest::mouseClick(window.OffButton, Qt::LeftButton);
    });
    stepper.start();
    QTest::mouseClick(window.OnButton, Qt::LeftButton);
    stepper.stop();
}

void ForgetBezelEvent() {
    PowerOnSequence();
}

bool BezelInputs::Step() {
    if (PendingBezelEvent() != EvNone) return false;
    if (Next == Events.size()) return true;
    LatchEvent(Events[Next++]);
    return false;
}

// MAIN MENU, ALTITUDE SETUP; up from the first entry round to SERIAL OUT, the last of six while
// it is off and the third from the end of eight while it is on; turn it, and back home.
BezelInputs SerialOutOn(int format) {
    BezelInputs inputs;
    inputs.Events = {EvKnobPress, EvKnobPress, EvKnobDown, EvKnobPress, EvKnobUp, EvKnobPress,
                     // down to PROT, the format
                     EvKnobUp, EvKnobPress};
    for (int i = 0; i < format; ++i) inputs.Events.push_back(EvKnobUp);
    for (InputEvent event : {EvKnobPress, EvLeftKey, EvLeftKey}) inputs.Events.push_back(event);
    return inputs;
}

BezelInputs SerialOutOff() {
    BezelInputs inputs;
    inputs.Events = {EvKnobPress, EvKnobPress, EvKnobDown,  EvKnobDown, EvKnobDown,
                     EvKnobPress, EvKnobUp,    EvKnobPress, EvLeftKey,  EvLeftKey};
    return inputs;
}

void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = QApplication::focusWidget();
    if (!target) target = QApplication::activeWindow();
    if (target) QTest::keyClick(target, key, modifiers);
}

QImage GrabScreen() {
    QScreen* screen = QGuiApplication::primaryScreen();
    QCoreApplication::processEvents();
    return screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

QRect PanelOnScreen(const WindowProbe& window) {
    const qreal ratio = window.DisplaySurface->devicePixelRatio();
    const QPoint topLeft = window.DisplayPanel->mapToGlobal(QPoint(0, 0));
    return QRect(QPoint(qRound(topLeft.x() * ratio), qRound(topLeft.y() * ratio)),
                 window.DisplayPanel->size() * ratio);
}

QImage GrabPanel(const WindowProbe& window) {
    QImage panel = GrabScreen().copy(PanelOnScreen(window));
    panel.setDevicePixelRatio(window.DisplaySurface->devicePixelRatio());
    return panel;
}

bool AllBlack(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0) return false;
    return true;
}

MessageBoxCatcher::MessageBoxCatcher() {
    Timer.setInterval(20);
    connect(&Timer, &QTimer::timeout, this, &MessageBoxCatcher::Poll);
    Timer.start();
}

void MessageBoxCatcher::Poll() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (!box || !box->isVisible()) continue;
        Texts << box->text();
        ButtonCounts << int(box->buttons().size());
        FontPixelSizes << QFontInfo(box->font()).pixelSize();
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->reject();
    }
}
