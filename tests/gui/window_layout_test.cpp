// The window as it opens: every control where, how big, and with what text, range and font.
#include <QAction>
#include <QCheckBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <gtest/gtest.h>

#include "gui_support.h"

namespace {

// Text drawn with antialiasing comes out a shade apart from one paint to the next, as the glyph
// cache fills; a control moved, resized or captioned differently is far more than that.
bool Alike(QRgb a, QRgb b) {
    constexpr int Shade = 12;
    return qAbs(qRed(a) - qRed(b)) <= Shade && qAbs(qGreen(a) - qGreen(b)) <= Shade &&
           qAbs(qBlue(a) - qBlue(b)) <= Shade;
}

// The window as a user first sees it: every control at its place and size, with its caption,
// font, starting value and colours, as one picture. Written anew with KDR7_WRITE_GOLDEN=1 in the
// environment (then look at the picture before committing it).
TEST(GuiLayout, TheWindowOpensAsInItsPicture) {
    auto w = OpenWindow();
    if (w->devicePixelRatio() != 1) GTEST_SKIP() << "the picture is at one device pixel per pixel";
    const QString golden = QStringLiteral(KDR7_SOURCE_DIR "/tests/gui/golden/window-at-start.png");
    const QImage shown = w->Client->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (qEnvironmentVariableIsSet("KDR7_WRITE_GOLDEN")) { ASSERT_TRUE(shown.save(golden)); }
    const QImage expected = QImage(golden).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), expected.size());
    int differing = 0;
    QPoint first;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (!Alike(shown.pixel(x, y), expected.pixel(x, y)) && differing++ == 0)
                first = QPoint(x, y);
    if (differing > 0) {
        const QString seen = QCoreApplication::applicationDirPath() + "/window-at-start.png";
        shown.save(seen);
        ADD_FAILURE() << differing << " pixels differ, the first at (" << first.x() << ", "
                      << first.y() << "); the window as shown: " << seen.toStdString();
    }
}

TEST(GuiLayout, ClientAreaBelowTheMenuIsFixedAndCentred) {
    auto w = OpenWindow();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Tovek KDR-7 Simulator"));
    EXPECT_EQ(w->Client->size(), QSize(503, 329));
    EXPECT_EQ(w->Client->y(), w->MenuBar->height());
    EXPECT_EQ(w->size(), QSize(503, 329 + w->MenuBar->height()));
    EXPECT_EQ(w->minimumSize(), w->maximumSize());

    const Qt::WindowFlags flags = w->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);

    const QPoint screenCentre = w->screen()->availableGeometry().center();
    const QPoint windowCentre = w->frameGeometry().center();
    EXPECT_LE((screenCentre - windowCentre).manhattanLength(), 2);
}

// What the picture cannot show.
TEST(GuiLayout, MenusAndStatesBehindThePicture) {
    auto w = OpenWindow();
    EXPECT_TRUE(w->CommsBox->toPlainText().isEmpty());
    EXPECT_FALSE(w->CommsBox->isReadOnly());
    EXPECT_TRUE(w->StatusBar->currentMessage().isEmpty());
    // File comes first and ends with Exit; the recording and display items come before it.
    ASSERT_GE(w->MenuBar->actions().size(), 1);
    EXPECT_EQ(w->MenuBar->actions()[0]->text(), "&File");
    ASSERT_FALSE(w->FileMenu->actions().isEmpty());
    EXPECT_EQ(w->FileMenu->actions().last(), w->ExitAction);
    EXPECT_EQ(w->ExitAction->text(), "&Exit");
}

} // namespace
