// Program entry: the command line, the application, its one window, and the message loop.
#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstring>
#include <exception>

#include "frontends/desktop/main_window.h"

namespace {

const char* const Usage =
    "usage: kdr7-simulator [--unpaced] [Qt options]\n"
    "       kdr7-simulator --help | --version\n"
    "\n"
    "Opens the Tovek KDR-7 simulator's window. Click On (or press F5) to power the instrument\n"
    "up. The manual page kdr7-simulator(1) tells every key and menu item.\n"
    "\n"
    "Options:\n"
    "  --unpaced   run the display as fast as the machine goes instead of at the screen's\n"
    "              refresh rate (as View > Unpaced)\n"
    "  --help      this text\n"
    "  --version   the program's version\n"
    "\n"
    "Qt's standard options work too, for example -platform NAME.\n";

} // namespace

// Options are checked before QApplication exists, so --help, -h and --version print and return 0
// without needing a display; unknown words and Qt's own options are passed over here and left for
// QApplication.
int main(int argc, char* argv[]) {
    // Answered before Qt starts: these need no display.
    bool unpaced = false;
    for (int i = 1; i < argc; ++i) {
        // Whichever of --help, -h or --version comes first wins: "--unpaced --version" only prints
        // the version.
        if (strcmp(argv[i], "--help") == 0 || strcmp(argv[i], "-h") == 0) {
            fputs(Usage, stdout);
            return 0;
        }
        if (strcmp(argv[i], "--version") == 0) {
            printf("kdr7-simulator %s\n", KDR7_VERSION);
            return 0;
        }
        if (strcmp(argv[i], "--unpaced") == 0) unpaced = true;
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ombrix"));
    QApplication::setApplicationVersion(QStringLiteral(KDR7_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("kdr7-simulator"));
    try {
        MainWindow window;
        // This turns pacing off just as View > Unpaced does, which also keeps that menu item's
        // check mark in step.
        if (unpaced) window.SetPaced(false);
        window.show();
        // The value exec returns is not used, so main returns 0 either way.
        QApplication::exec();
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, QApplication::applicationName(),
                              QString::fromLocal8Bit(error.what()));
    }
    return 0;
}
