// The tests' view of the simulator's window: its controls by role, its parts, and what its run
// loop has done. The window declares this class its friend; it is compiled into the tests (and
// the window's benchmarks) only.
#pragma once
#include <QAction>
#include <QMenu>

#include "frontends/desktop/comms_box.h"
#include "frontends/desktop/display_view.h"
#include "frontends/desktop/face_control.h"
#include "frontends/desktop/lamp_control.h"
#include "frontends/desktop/main_window.h"
#include "frontends/desktop/recording_tools.h"

class WindowProbe : public MainWindow {
  public:
    using MainWindow::AirspeedBar;
    using MainWindow::AirspeedValue;
    using MainWindow::AlarmLamp;
    using MainWindow::AltitudeBar;
    using MainWindow::AltitudeValue;
    using MainWindow::CalibrateCheck;
    using MainWindow::Client;
    using MainWindow::ClockTimer;
    using MainWindow::CommsBox;
    using MainWindow::DisplayPanel;
    using MainWindow::Face;
    using MainWindow::KnobArea;
    using MainWindow::KnobDownButton;
    using MainWindow::KnobUpButton;
    using MainWindow::LeftKeyArea;
    using MainWindow::OffButton;
    using MainWindow::OnButton;
    using MainWindow::RightKeyArea;
    using MainWindow::SensorCheck;
    using MainWindow::StatusBar;
    using MainWindow::VerticalSpeedBar;
    using MainWindow::VerticalSpeedValue;

    using MainWindow::AboutAction;
    using MainWindow::ExitAction;
    using MainWindow::FileMenu;
    using MainWindow::HelpMenu;
    using MainWindow::MenuBar;
    using MainWindow::UnpacedAction;
    using MainWindow::ViewMenu;

    using MainWindow::ClockTick;
    using MainWindow::LoopFrame;
    using MainWindow::SwitchOff;
    using MainWindow::SwitchOn;
    using MainWindow::Tools;

    QWindow* const DisplaySurface = Presentation->Surface();
    QWidget* const DisplayHolder = Presentation->Container();
    QAction* const RecordAction = Tools->RecordAction;
    QAction* const StopRecordingAction = Tools->StopRecordingAction;
    QAction* const PlayAction = Tools->PlayAction;
    QAction* const StopPlayingAction = Tools->StopPlayingAction;
    QAction* const DemoAction = Tools->DemoAction;
    QAction* const SaveDisplayAction = Tools->SaveDisplayAction;
    QAction* const SaveStateAction = Tools->SaveStateAction;
    QAction* const LoadStateAction = Tools->LoadStateAction;
    QMenu* const EditMenu = Tools->EditMenu;
    QAction* const CopyDisplayAction = Tools->CopyDisplayAction;
    QAction* const ExpectThisScreenAction = Tools->ExpectThisScreenAction;

    // The widget of a row of the layout table.
    QWidget* ControlWidget(Control id) const { return Controls[int(id)]; }

    bool LoopRunning() const { return RunLoopActive; }
    // Frames presented and swapped by the run loop since the window was created.
    uint64_t FramesShown() const { return FrameCount; }
    // How often a run loop was entered since the window was created.
    uint32_t LoopsEntered() const { return LoopEntries; }
    uint32_t LampColour() const { return AlarmLamp->Colour(); }
    bool Paced() const { return PacingOn; }
    double RefreshRate() const { return Pacer.RefreshRate(); }

    void PresentFrame() { Presentation->Present(); }
    void SwapFrame() { Presentation->Swap(); }
};
