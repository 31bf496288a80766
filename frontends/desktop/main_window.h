// The simulator's one window: the instrument face with its display, the bezel, the sensor
// controls, the alarm lamp and the Communications box, and the run loop that powers it.
#pragma once
#include <QElapsedTimer>
#include <QMainWindow>
#include <QStringList>
#include <cstdint>

#include "core/frontend.h"
#include "frontends/common/frame_pacer.h"
#include "frontends/common/input_recorder.h"
#include "frontends/common/script_player.h"
#include "frontends/desktop/comms_box.h"
#include "frontends/desktop/face_control.h"

class QAction;
class QCheckBox;
class QCloseEvent;
class QEvent;
class QEventLoop;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QOpenGLContext;
class QPushButton;
class QResizeEvent;
class QShowEvent;
class QScrollBar;
class QStatusBar;
class QTimer;
class QWidget;
class QWindow;

class TfrmMain : public QMainWindow {
    Q_OBJECT

  public:
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    // The controls, named as on the form.
    QWidget* Client;     // the client area below the menu bar, 503 x 329
    FaceControl* Image1; // the instrument face, a control of its own for the keyboard
    QWidget* Image2;     // click area over the left key cap
    QWidget* Image3;     // click area over the right key cap
    QWidget* Image8;     // click area over the knob
    QLabel* Label55;
    QLabel* Label57;
    QLabel* Label3;
    QLabel* Label1;
    QLabel* Label2;
    QWidget* Shape1; // the alarm lamp
    QStatusBar* StatusBar1;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
    QWidget* Panel1; // the display surface
    QScrollBar* ScrollBar29;
    QGroupBox* GroupBox1;
    CommsBox* Memo1;
    QScrollBar* ScrollBar2;
    QCheckBox* CheckBox1;
    QScrollBar* ScrollBar1;
    QCheckBox* CheckBox2;
    QMenuBar* MainMenu1;
    QMenu* File1;
    QAction* Exit1;
    QTimer* Timer1;

    // The display: a native child window with its own OpenGL context.
    QWindow* PanelSurface;
    QWidget* PanelContainer; // holds PanelSurface inside Panel1
    QOpenGLContext* RenderContext;

    uint32_t LampColour() const { return LampRgb; }
    bool LoopRunning() const { return RunLoopActive; }
    // Frames presented and swapped by the run loop since the window was created.
    uint64_t FramesShown() const { return FrameCount; }
    // Where the stack stood in the run loop's last frame: flat however often "On" is clicked.
    uintptr_t LoopStackMark() const { return StackMark; }
    // How often a run loop was entered since the window was created.
    uint32_t LoopsEntered() const { return LoopEntries; }

    // Paced, the run loop runs at the screen's refresh rate (View > Unpaced turns it off).
    void SetPaced(bool paced);
    bool Paced() const { return PacingOn; }
    double RefreshRate() const { return Pacer.RefreshRate(); }
    // Whether the driver's swaps were found to wait for the screen themselves.
    bool SwapsWait() const { return Pacer.SwapsWait(); }

    // Presentation of the frame buffer, also used by the presentation benchmark.
    void PresentFrame();
    void SwapFrame();
    // One frame of the run loop: the instrument's steps, presentation, swap, messages.
    void LoopFrame();

    // Recording and playing the inputs, saving the display (window_recording.cpp). Each says
    // what went wrong in a message box and returns false.
    bool RecordInputsTo(const QString& path);
    bool PlayInputsFrom(const QString& path);
    // Returns when the script has ended or was stopped, or when it needs frames of a run loop
    // that is already running.
    bool PlayScript(const QByteArray& script, const QString& name);
    bool SaveDisplayTo(const QString& path, int scale);
    bool Recording() const { return Recorder.Recording(); }
    bool Playing() const { return Player.Playing(); }
    QMenu* Edit1;
    QAction* RecordInputs1;
    QAction* StopRecording1;
    QAction* PlayInputs1;
    QAction* DemoFlight1;
    QAction* SaveDisplayAs1;
    QAction* CopyDisplay1;
    QAction* ExpectThisScreen1; // enabled while recording
    QAction* StopPlaying1;
    QMenu* View1;
    QAction* Unpaced1;
    QMenu* Help1;
    QAction* About1;
    // What a played script has done so far, in whole percent of its clock; -1 while none plays.
    int PlayedPercent() const;

  public slots:
    void Image2Click();
    void Image3Click();
    void Image8Click();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void ScrollBar29Change();
    void ScrollBar2Change();
    void ScrollBar1Change();
    void Exit1Click();
    void Timer1Timer();
    void RecordInputs();
    void StopRecording();
    void PlayInputs();
    void DemoFlight();
    void SaveDisplayAs();
    void CopyDisplay();
    void StopPlayingByUser();
    void About();

  public:
    // Help > About's words: the version, the licence and where the manual is.
    static QString AboutText();
    static QString WindowTitle() { return QStringLiteral("Tovek KDR-7 Simulator"); }

  public slots:

    void FormCreate();
    void FormResize();
    void FormPaint();
    void FormDestroy();
    void FormClose();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private slots:
    void ScreenChanged();

  private:
    void CreateControls();
    void SetTabOrder();
    void SetToolTips();
    void CentreOnScreen();
    void RunLoop();
    void UploadFrame();
    void DrawFrameTexture();
    void PlaceDisplay();
    void ShowPanelAgain();
    void ShowValue(QLabel* label, int value);
    void AddCommsLine(const char* line);
    void SetLamp(uint32_t rgb);
    bool HandleKey(QObject* watched, QEvent* event);
    bool HandleClickArea(QObject* watched, QEvent* event);
    bool HandleWheel(QObject* watched, QEvent* event);
    bool ShowTipBeside(QObject* watched);
    void ShowAndLatch(InputEvent event);
    void PaintLamp();

    // Every input passes here: it is recorded, and one the user makes stops a played script.
    void CreateRecordingMenus();
    void NoteInput(ScriptOp op, long value = 0, InputEvent event = EvNone);
    void Latch(InputEvent event);
    bool NoteTick(); // false while a played script keeps the clock
    void RecordTick();
    bool FrameDue(); // before each frame: the played script's inputs, then whether to run it
    void PlayUntilFrame(bool inLoop);
    bool WaitForPlayTick(uint32_t generation);
    void ApplyPlayStep(const ScriptPlayer::Step& step);
    void CheckPlayedExpectation(const ScriptPlayer::Step& step);
    void StopPlaying();
    void ShowProblem(const QString& text);
    void ShowPlayProgress();
    void CreateMoreMenus();
    void WaitForNextFrame(int64_t ns);

    static void HookSetLamp(void* context, uint32_t rgb);
    static uint8_t HookAltitudeSensor(void* context);
    static void HookAddSerialLine(void* context, const char* line);

    bool ContextReady = false; // a context exists and is current: GL calls have an effect
    unsigned Texture = 0;      // holds the last presented frame
    qreal ProjectionRatio = 0; // device pixel ratio the viewport was set for

    bool RunLoopActive = false;
    bool WindowEnding = false; // closed or File > Exit: "On" starts nothing any more
    uint64_t FrameCount = 0;
    uintptr_t StackMark = 0;
    uint32_t LoopEntries = 0;
    uint32_t LampRgb = LampMaroon;
    QObject* PressedArea = nullptr;
    int WheelRemainder = 0;

    InputRecorder Recorder;
    ScriptPlayer Player;
    bool PlayApplying = false;   // the next input noted is the played script's own
    uint32_t PlayGeneration = 0; // changes whenever a played script stops or starts
    QElapsedTimer PlayClock;     // played clock ticks keep 100 ms apart
    uint64_t PlayTicks = 0;
    QEventLoop* PlayWait = nullptr; // waiting for the next played tick
    QString PlayName;               // the played script's file name, for the status line
    QStringList PlayFailures;       // its failed expectations, shown when it ends
    bool PlaySeenOn = false;        // the played script has powered the instrument on
    int ShownPercent = -1;
    int ExportScale = 4;

    FramePacer Pacer;
    bool PacingOn = true;
    QElapsedTimer PaceClock;
};
