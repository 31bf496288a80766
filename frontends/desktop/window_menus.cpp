// The window's View and Help menus: running the display unpaced, and what the program is.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

#include "frontends/desktop/main_window.h"

void TfrmMain::CreateMoreMenus() {
    View1 = MainMenu1->addMenu(tr("&View"));
    Unpaced1 = View1->addAction(tr("&Unpaced (as fast as the machine goes)"));
    Unpaced1->setCheckable(true);
    Unpaced1->setChecked(!PacingOn);
    connect(Unpaced1, &QAction::toggled, this, [this](bool unpaced) { SetPaced(!unpaced); });

    Help1 = MainMenu1->addMenu(tr("&Help"));
    About1 = Help1->addAction(tr("&About Tovek KDR-7 Simulator"));
    About1->setMenuRole(QAction::AboutRole);
    connect(About1, &QAction::triggered, this, &TfrmMain::About);
}

void TfrmMain::About() {
    auto* box = new QMessageBox(QMessageBox::Information, tr("About Tovek KDR-7 Simulator"),
                                AboutText(), QMessageBox::Ok, this);
    box->setTextFormat(Qt::RichText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Not modal: the instrument goes on running while it is read.
    box->setModal(false);
    box->show();
}

QString TfrmMain::AboutText() {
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
