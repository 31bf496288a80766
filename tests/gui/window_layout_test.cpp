// The window as it opens: every control where, how big, and with what text, range and font.
#include <QAbstractButton>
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

#include "frontends/common/window_layout.h"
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

// Every control of the layout table, found by its role: where it sits, how big, its caption,
// tooltip, range and starting value.
TEST(GuiLayout, EveryControlIsAsTheLayoutTableSays) {
    auto w = OpenWindow();
    for (const ControlLayout& row : WindowLayout) {
        SCOPED_TRACE(row.Name);
        auto* control = w->findChild<QWidget*>(QString::fromUtf8(row.Name));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control, w->ControlWidget(row.Id));
        const QWidget* parent =
            row.Parent == Control::Count ? w->Client : w->ControlWidget(row.Parent);
        EXPECT_EQ(control->parentWidget(), parent);
        EXPECT_TRUE(control->isVisible());

        const QRect place(row.Left, row.Top, row.Width, row.Height);
        const QString caption = QString::fromStdString(PlainCaption(row.Caption));
        if (auto* label = qobject_cast<QLabel*>(control)) {
            // A label grows to its text when the stand-in font needs a pixel or two more.
            EXPECT_EQ(label->pos(), place.topLeft());
            EXPECT_EQ(label->height(), place.height());
            EXPECT_GE(label->width(), place.width());
            EXPECT_EQ(label->text(), caption);
        } else {
            EXPECT_EQ(control->geometry(), place);
        }
        if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            EXPECT_EQ(button->text(), QString::fromUtf8(row.Caption));
        }
        if (auto* group = qobject_cast<QGroupBox*>(control)) {
            EXPECT_EQ(group->title(), QString::fromUtf8(row.Caption));
        }
        EXPECT_EQ(control->toolTip().toStdString(), ToolTipText(row));
        if (auto* bar = qobject_cast<QScrollBar*>(control)) {
            EXPECT_EQ(bar->orientation(), Qt::Horizontal);
            EXPECT_EQ(bar->minimum(), row.Minimum);
            EXPECT_EQ(bar->maximum(), row.Maximum);
            EXPECT_EQ(bar->value(), row.Initial);
        }
        if (auto* box = qobject_cast<QCheckBox*>(control)) {
            EXPECT_EQ(box->isChecked(), row.Initial != 0);
        }
        // In the tab order exactly when the table gives it a place there.
        EXPECT_EQ(bool(control->focusPolicy() & Qt::TabFocus), row.TabIndex >= 0);
    }
}

TEST(GuiLayout, ClientAreaBelowTheMenuIsFixedAndCentred) {
    auto w = OpenWindow();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Tovek KDR-7 Simulator"));
    EXPECT_EQ(w->Client->size(), QSize(ClientWidth, ClientHeight));
    EXPECT_EQ(w->Client->y(), w->MenuBar->height());
    EXPECT_EQ(w->size(), QSize(ClientWidth, ClientHeight + w->MenuBar->height()));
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
