// The simulator's one window: the instrument face with its display, the bezel, the sensor
// controls, the alarm lamp and the Communications box, and the run loop that powers it. The
// window builds its controls from the shared layout table and leaves the rest to its parts: the
// display (DisplayView), the keyboard, click areas and wheel (BezelInput), and recording,
// playing and exporting (RecordingTools).
#pragma once
#include <QElapsedTimer>
#include <QMainWindow>
#include <cstdint>
#include <memory>

#include "core/frontend.h"
#include "frontends/common/frame_pacer.h"
#include "frontends/common/window_layout.h"

class BezelInput;
class CommsTextBox;
class DisplayView;
class FaceControl;
class LampControl;
class QAction;
class QCheckBox;
class QCloseEvent;
class QEvent;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QResizeEvent;
class QScrollBar;
class QShowEvent;
class QStatusBar;
class QTimer;
class RecordingTools;

class MainWindow : public QMainWindow {
    Q_OBJECT

  public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Paced, the run loop runs at the screen's refresh rate (View > Unpaced turns it off).
    void SetPaced(bool paced);

    static QString WindowTitle() { return QStringLiteral("Tovek KDR-7 Simulator"); }
    // Help > About's words: the version, the licence and where the manual is.
    static QString AboutText();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // The tests' view of the window (tests/gui/window_probe.h).
    friend class WindowProbe;

    void CreateControls();
    QWidget* CreateControl(const ControlLayout& control, QWidget* parent);
    void CreateMenus();
    void SetTabOrder();
    void CentreOnScreen();
    void ScreenChanged();

    // What the controls do.
    void SwitchOn();  // "On": power-on, then the run loop until a power-off request
    void SwitchOff(); // "Off", also closing the window
    void Exit();      // File > Exit
    void Latch(InputEvent event);
    void AltitudeMoved();
    void VerticalSpeedMoved();
    void AirspeedMoved();
    void ShowValue(QLabel* label, int value);
    void ClockTick();
    void About();

    void RunLoop();
    // One frame of the run loop: the instrument's steps, presentation, swap, messages.
    void LoopFrame();
    void WaitForNextFrame(int64_t due);
    bool ShowTipBeside(QObject* watched);

    static void HookSetLamp(void* context, uint32_t rgb);
    static uint8_t HookAltitudeSensor(void* context);
    static void HookAddSerialLine(void* context, const char* line);

    // The controls, one for each row of the layout table.
    QWidget* Controls[ControlCount] = {};
    QWidget* Client = nullptr; // the client area below the menu bar
    FaceControl* Face = nullptr;
    QWidget* LeftKeyArea = nullptr;
    QWidget* RightKeyArea = nullptr;
    QWidget* KnobArea = nullptr;
    QLabel* AltitudeValue = nullptr;
    QLabel* VerticalSpeedValue = nullptr;
    QLabel* AirspeedValue = nullptr;
    LampControl* AlarmLamp = nullptr;
    QStatusBar* StatusBar = nullptr;
    QPushButton* OnButton = nullptr;
    QPushButton* OffButton = nullptr;
    QPushButton* KnobUpButton = nullptr;
    QPushButton* KnobDownButton = nullptr;
    QWidget* DisplayPanel = nullptr;
    QScrollBar* AltitudeBar = nullptr;
    CommsTextBox* CommsBox = nullptr;
    QScrollBar* VerticalSpeedBar = nullptr;
    QCheckBox* SensorCheck = nullptr;
    QScrollBar* AirspeedBar = nullptr;
    QCheckBox* CalibrateCheck = nullptr;

    QMenuBar* MenuBar = nullptr;
    QMenu* FileMenu = nullptr;
    QAction* ExitAction = nullptr;
    QMenu* ViewMenu = nullptr;
    QAction* UnpacedAction = nullptr;
    QMenu* HelpMenu = nullptr;
    QAction* AboutAction = nullptr;
    QTimer* ClockTimer = nullptr;

    std::unique_ptr<DisplayView> Presentation;
    std::unique_ptr<BezelInput> Bezel;
    RecordingTools* Tools = nullptr; // a child of the window

    bool RunLoopActive = false;
    bool WindowEnding = false; // closed or File > Exit: "On" starts nothing any more
    uint64_t FrameCount = 0;   // presented and swapped since the window was created
    uint32_t LoopEntries = 0;  // run loops begun since the window was created

    FramePacer Pacer;
    bool PacingOn = true;
    QElapsedTimer PaceClock;
};
