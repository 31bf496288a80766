// The window's menus: File (its recording and display items come from RecordingTools), Edit,
// View (running the display unpaced) and Help (what the program is).
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

#include "frontends/common/menu_table.h"
#include "frontends/desktop/comms_box.h"
#include "frontends/desktop/display_view.h"
#include "frontends/desktop/lamp_control.h"
#include "frontends/desktop/main_window.h"
#include "frontends/desktop/recording_tools.h"

// The bar's menus appear in the order they are added: File, the Edit menu RecordingTools adds,
// View, then Help.
void MainWindow::CreateMenus() {
    MenuBar = menuBar();
    FileMenu = MenuBar->addMenu(QString::fromUtf8(CaptionOf(Menu::File)));
    ExitAction = FileMenu->addAction(tr("&Exit"));
    // QKeySequence::Quit is the platform's standard quit key, which on some platforms is no key at
    // all.
    ExitAction->setShortcut(QKeySequence::Quit);
    // Also while the focus is in the Communications box or on a scroll bar.
    ExitAction->setShortcutContext(Qt::WindowShortcut);
    connect(ExitAction, &QAction::triggered, this, &MainWindow::Exit);

    // The fields follow the order RecordingTools::Window declares them; the lambdas capture this,
    // so each call reaches the window's current lamp, box and run-loop state.
    const RecordingTools::Window window = {
        this,
        StatusBar,
        AltitudeBar,
        VerticalSpeedBar,
        AirspeedBar,
        SensorCheck,
        [this]() { SwitchOn(); },
        [this]() { SwitchOff(); },
        [this](InputEvent event) { Latch(event); },
        [this]() { return RunLoopActive; },
        [this]() { return AlarmLamp->Colour(); },
        [this]() { return CommsBox->SentBytes(); },
        [this](uint32_t rgb) { AlarmLamp->SetColour(rgb); },
        [this]() {
            // Draws the display and shows it at once, since nothing else presents a frame while
            // the run loop is stopped.
            Presentation->Present();
            Presentation->Swap();
        },
    };
    // Made after Exit exists, since its File items go in before ExitAction, and before View, so
    // its Edit menu sits between File and View.
    Tools = new RecordingTools(window, MenuBar, FileMenu, ExitAction);

    ViewMenu = MenuBar->addMenu(tr("&View"));
    UnpacedAction = ViewMenu->addAction(tr("&Unpaced (as fast as the machine goes)"));
    UnpacedAction->setCheckable(true);
    // Checked means unpaced, the opposite of PacingOn, so each toggle passes the negation to
    // SetPaced.
    UnpacedAction->setChecked(!PacingOn);
    connect(UnpacedAction, &QAction::toggled, this, [this](bool unpaced) { SetPaced(!unpaced); });

    HelpMenu = MenuBar->addMenu(tr("&Help"));
    AboutAction = HelpMenu->addAction(tr("&About Tovek KDR-7 Simulator"));
    // AboutRole lets Qt move the item into the application menu on macOS.
    AboutAction->setMenuRole(QAction::AboutRole);
    connect(AboutAction, &QAction::triggered, this, &MainWindow::About);
}

void MainWindow::About() {
    auto* box = new QMessageBox(QMessageBox::Information, tr("About Tovek KDR-7 Simulator"),
                                AboutText(), QMessageBox::Ok, this);
    box->setTextFormat(Qt::RichText);
    // Deleted when closed, so each About opens a new box and none linger.
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Not modal: the instrument goes on running while it is read.
    box->setModal(false);
    box->show();
}

QString MainWindow::AboutText() {
    // %1 becomes the KDR7_VERSION macro; rich text is needed for the bold, line break and
    // typewriter markup.
    return tr("<p><b>Tovek KDR-7 Simulator %1</b></p>"
              "<p>The Tovek KDR-7 altimeter, airspeed and vertical-speed indicator, run by its "
              "own logic on the desktop.</p>"
              "<p>Copyright 2026 The KDR-7 simulator developers.<br>"
              "Released under the MIT licence; the display's fonts are rendered from Liberation "
              "Sans, under the SIL Open Font License 1.1. The licences are in "
              "/usr/share/doc/kdr7-simulator/copyright.</p>"
              "<p>The manual: <tt>man kdr7-simulator</tt> (the window, its keys and menus) and "
              "<tt>man kdr7-headless</tt> (the script language).</p>")
        .arg(QStringLiteral(KDR7_VERSION));
}
