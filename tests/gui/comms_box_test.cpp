// The Communications box: one line per frame while SERIAL OUT is on, readable control
// characters, the newest line in view, a bounded length, a repaint at most once per refresh,
// a scroll bar that is drawn while lines arrive, and a Save As that says why it failed.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QAbstractTextDocumentLayout>
#include <QSet>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

#include "frontends/desktop/comms_text.h"
#include "gui_support.h"

namespace {

QString LastLine(const QPlainTextEdit* memo) {
    return memo->document()->lastBlock().text();
}

TEST(GuiComms, ControlCharactersReadAsSymbolsAndTheClosingReturnEndsTheLine) {
    struct Case {
        const char* Sentence;
        const char16_t* Shown;
    };
    const Case cases[] = {
        {"#AL +00000T+25D1\r", u"#AL +00000T+25D1"},
        {"ALT 00800\r", u"ALT 00800"},
        {"\x02"
         "a=30800\x03",
         u"\u2402a=30800\u2403"},
        {"A\rB\r", u"A\u240DB"},
        {"", u""},
        {"\r", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommsDisplayText(c.Sentence), QString::fromUtf16(c.Shown)) << c.Sentence;
}

TEST(GuiComms, OneLinePerFrameWhileSerialOutIsOnAndNoneWhileOff) {
    auto w = OpenWindow();
    w->CommsBox->clear();
    BezelInputs on = SerialOutOn(2), off = SerialOutOff();
    uint64_t countedFrom = 0, offAt = 0;
    int linesFrom = -1, linesTen = -1, linesAtOff = -1;
    RunInstrument(*w, [&](uint64_t frame) {
        const int lines = w->CommsBox->blockCount();
        if (!on.Step()) return true;
        if (countedFrom == 0) {
            countedFrom = frame;
            linesFrom = lines;
        }
        if (frame < countedFrom + 10) return true;
        if (linesTen < 0) linesTen = lines;
        if (!off.Step()) return true;
        if (offAt == 0) {
            offAt = frame;
            linesAtOff = lines;
        }
        return frame < offAt + 8;
    });
    EXPECT_EQ(linesTen - linesFrom, 10) << "ten frames with SERIAL OUT on";
    EXPECT_GT(linesAtOff, linesTen);
    EXPECT_EQ(w->CommsBox->blockCount(), linesAtOff) << "a line while SERIAL OUT was off";
    EXPECT_EQ(LastLine(w->CommsBox), "ALT 00000");
}

TEST(GuiComms, MicroairSentencesShowTheirStartAndEndMarks) {
    auto w = OpenWindow();
    BezelInputs on = SerialOutOn(5);
    uint64_t onAt = 0;
    RunInstrument(*w, [&](uint64_t frame) {
        if (on.Step() && onAt == 0) onAt = frame;
        return onAt == 0 || frame < onAt + 2;
    });
    EXPECT_EQ(LastLine(w->CommsBox), QString::fromUtf16(u"\u2402a=00000\u2403"));
    // The sentence itself keeps its exact bytes.
    EXPECT_TRUE(w->CommsBox->SentBytes().endsWith("\n\x02"
                                                  "a=00000\x03\n"));
}

// A clock for the box's repaint limit that moves only when the test says: a refresh period
// passes where the test advances it, not on the wall clock.
struct SteppedClock {
    qint64 Now = 0;
    void Install(CommsTextBox* box) {
        box->SetClock([this]() { return Now; });
    }
    void Advance(CommsTextBox* box) {
        Now += CommsTextBox::RefreshNs;
        box->RepaintDue();
    }
};

TEST(GuiComms, KeepsTheLast2000LinesWithTheNewestInView) {
    auto w = OpenWindow();
    SteppedClock clock;
    clock.Install(w->CommsBox);
    w->CommsBox->clear();
    BezelInputs on = SerialOutOn(0);
    RunInstrument(*w, [&](uint64_t frame) {
        on.Step();
        return frame < 2600;
    });
    EXPECT_EQ(w->CommsBox->blockCount(), 2000);
    EXPECT_EQ(LastLine(w->CommsBox), "#AL +00000T+25D1");
    clock.Advance(w->CommsBox); // the refresh after the last line: it shows
    QCoreApplication::processEvents();
    const QScrollBar* bar = w->CommsBox->verticalScrollBar();
    EXPECT_FALSE(w->CommsBox->PaintingHeld());
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(w->CommsBox->document()->lastBlock().text(), "#AL +00000T+25D1");
}

// Counts the paintings of a widget.
struct PaintCounter : QObject {
    int Paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++Paints;
        return false;
    }
};

// A line a frame, far more often than a screen refreshes: the text paints at most once per
// refresh period, whatever the number of lines in it, and the box stays the same size once
// full, so appending costs the same at the 100th line as at the 5,000th.
TEST(GuiComms, TheTextPaintsOncePerRefreshAndTheBoxStaysBoundedAsItFills) {
    auto w = OpenWindow();
    CommsTextBox* box = w->CommsBox;
    SteppedClock clock;
    clock.Install(box);
    box->clear();
    PaintCounter counter;
    box->viewport()->installEventFilter(&counter);
    constexpr uint64_t FramesPerRefresh = 10;
    int refreshes = 0, heldWrongly = 0, fullAt = -1, grewWhenFull = 0;
    int charactersWhenFull = 0, heightWhenFull = 0;
    BezelInputs on = SerialOutOn(4); // the longest sentence
    uint64_t onAt = 0;
    RunInstrument(*w, [&](uint64_t frame) {
        if (!on.Step()) return true;
        if (onAt == 0) onAt = frame;
        // Lines arriving within a refresh period wait for its end; at its end they show, and
        // the next line waits again.
        if (frame > onAt && !box->PaintingHeld()) ++heldWrongly;
        if (frame % FramesPerRefresh == 5) {
            clock.Advance(box);
            ++refreshes;
            if (box->PaintingHeld()) ++heldWrongly;
        }
        const int characters = box->document()->characterCount();
        const int height = int(box->document()->documentLayout()->documentSize().height());
        // Full of the longest sentences: those sent while the format was being chosen have
        // gone.
        if (fullAt < 0 && frame >= onAt + CommsTextBox::LinesKept) {
            EXPECT_EQ(box->blockCount(), CommsTextBox::LinesKept);
            fullAt = int(frame);
            charactersWhenFull = characters;
            heightWhenFull = height;
        } else if (fullAt >= 0 && (characters > charactersWhenFull || height > heightWhenFull)) {
            ++grewWhenFull;
        }
        return frame < 3000;
    });
    box->viewport()->removeEventFilter(&counter);
    EXPECT_EQ(heldWrongly, 0);
    EXPECT_LE(counter.Paints, refreshes + 2) << refreshes << " refresh periods";
    EXPECT_GT(fullAt, 0);
    EXPECT_EQ(box->blockCount(), CommsTextBox::LinesKept);
    EXPECT_EQ(grewWhenFull, 0) << "the box grew after it was full at frame " << fullAt;
}

// With lines arriving every frame the scroll bar still shows its arrows and its handle, on the
// screen as a user sees it.
TEST(GuiComms, TheScrollBarIsDrawnWhileLinesArrive) {
    auto w = OpenWindow();
    w->SetPaced(true); // as the program runs
    QScrollBar* bar = w->CommsBox->verticalScrollBar();
    QImage strip;
    QRect handle, page;
    BezelInputs on = SerialOutOn(2);
    RunInstrument(*w, [&](uint64_t frame) {
        on.Step();
        if (frame == 100) {
            QStyleOptionSlider option;
            option.initFrom(bar);
            option.orientation = bar->orientation();
            option.minimum = bar->minimum();
            option.maximum = bar->maximum();
            option.sliderPosition = option.sliderValue = bar->value();
            option.singleStep = bar->singleStep();
            option.pageStep = bar->pageStep();
            option.subControls = QStyle::SC_All;
            handle = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                  QStyle::SC_ScrollBarSlider, bar);
            page = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                QStyle::SC_ScrollBarSubPage, bar);
            const qreal ratio = w->devicePixelRatio();
            const QPoint at = bar->mapToGlobal(QPoint(0, 0)) * ratio;
            strip = GrabScreen().copy(QRect(at, bar->size() * ratio));
        }
        return frame < 110;
    });
    ASSERT_FALSE(strip.isNull());
    ASSERT_GT(bar->maximum(), 0);
    ASSERT_TRUE(handle.isValid() && page.isValid());
    QSet<QRgb> colours;
    for (int y = 0; y < strip.height(); ++y)
        for (int x = 0; x < strip.width(); ++x) colours.insert(strip.pixel(x, y));
    EXPECT_GE(colours.size(), 4) << "the scroll bar is a blank strip";
    // The handle at the end, where the newest line is, stands out from the page above it.
    const qreal ratio = w->devicePixelRatio();
    const QPoint inHandle = handle.center() * ratio, inPage = page.center() * ratio;
    EXPECT_NE(strip.pixel(inHandle), strip.pixel(inPage))
        << "handle " << handle.y() << ".." << handle.bottom() << ", page " << page.y() << ".."
        << page.bottom();
}

// Save As tells why a file could not be written, as the display's Save As does.
TEST(GuiComms, SaveAsThatFailsSaysWhy) {
    auto w = OpenWindow();
    w->CommsBox->AddSentence("ALT 00000\r");
    QString reason;
    EXPECT_FALSE(w->CommsBox->SaveTo("/nonexistent-folder/comms.txt", reason));
    EXPECT_TRUE(reason.contains("No such file or directory")) << reason.toStdString();
    if (QFile::exists("/dev/full")) {
        reason.clear();
        EXPECT_FALSE(w->CommsBox->SaveTo("/dev/full", reason));
        EXPECT_TRUE(reason.contains("No space left")) << reason.toStdString();
    }
}

// A reader's view: the lines in view and the text selected stay while lines arrive, unless the
// view is at the end with nothing selected, where it follows the newest line.
TEST(GuiComms, TheViewStaysWhereTheReaderLeftItWhileLinesArrive) {
    struct Case {
        const char* Name;
        bool ScrolledUp;
        bool Selected;
        bool Follows;
    };
    const Case cases[] = {{"scrolled up", true, false, false},
                          {"scrolled up with a selection", true, true, false},
                          {"at the end with a selection", false, true, false},
                          {"at the end", false, false, true}};
    for (const Case& c : cases) {
        auto w = OpenWindow();
        CommsTextBox* box = w->CommsBox;
        QScrollBar* bar = box->verticalScrollBar();
        QString selected;
        int topLine = -1; // the first line in view
        int linesBefore = 0;
        bool keptEveryFrame = true;
        BezelInputs on = SerialOutOn(2);
        uint64_t onAt = 0;
        RunInstrument(*w, [&](uint64_t frame) {
            if (!on.Step()) return true;
            if (onAt == 0) onAt = frame;
            // Some 300 lines to read.
            if (frame == onAt + 300) {
                if (c.Selected) {
                    QTextCursor cursor(
                        box->document()->findBlockByNumber(c.ScrolledUp ? 105 : 298));
                    cursor.select(QTextCursor::LineUnderCursor);
                    box->setTextCursor(cursor);
                    selected = cursor.selectedText();
                }
                if (c.ScrolledUp) bar->setValue(100);
                topLine = box->cursorForPosition(QPoint(2, 2)).blockNumber();
                linesBefore = box->blockCount();
            }
            if (frame > onAt + 300 && !c.Follows)
                keptEveryFrame =
                    keptEveryFrame && box->cursorForPosition(QPoint(2, 2)).blockNumber() == topLine;
            return frame < onAt + 1300;
        });
        QTest::qWait(50);
        EXPECT_EQ(box->blockCount(), linesBefore + 1000) << c.Name;
        EXPECT_EQ(box->textCursor().selectedText(), selected) << c.Name;
        if (c.Follows) {
            EXPECT_EQ(bar->value(), bar->maximum()) << c.Name;
            EXPECT_NE(box->cursorForPosition(QPoint(2, 2)).blockNumber(), topLine) << c.Name;
        } else {
            EXPECT_TRUE(keptEveryFrame) << c.Name;
            EXPECT_LT(bar->value(), bar->maximum()) << c.Name;
        }
    }
}

// Runs the box's context menu, choosing the entry whose text starts with choice; then, if a
// file dialog opens, saves to path. Whatever is still open after a minute is closed, so a menu
// or dialog that does not answer fails the test instead of hanging it.
void ChooseFromContextMenu(CommsTextBox* box, const QString& choice, const QString& path = {}) {
    bool chosen = false;
    QElapsedTimer elapsed;
    elapsed.start();
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&]() {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (elapsed.elapsed() > 60000) {
            ADD_FAILURE() << "menu entry " << choice.toStdString() << " did not finish";
            if (menu) menu->close();
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible())
                    dialog->reject();
            return;
        }
        if (menu && !chosen) {
            for (QAction* action : menu->actions())
                if (!action->isSeparator() && action->text().remove('&').startsWith(choice)) {
                    // Chosen from outside this timer's call, which must go on polling while
                    // the choice opens a dialog.
                    chosen = true;
                    QTimer::singleShot(0, menu, [menu, action]() {
                        menu->setActiveAction(action);
                        QTest::keyClick(menu, Qt::Key_Return);
                    });
                    return;
                }
        }
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QFileDialog*>(top); dialog && dialog->isVisible()) {
                // Typed into the name field as a user would: selectFile leaves the field alone
                // once it has the focus, which depends on how soon the dialog is polled.
                auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                if (name && name->text() != path) name->setText(path);
                if (name && name->text() == path) QMetaObject::invokeMethod(dialog, "accept");
            }
    });
    poll.start();
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20),
                            box->viewport()->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(box->viewport(), &event);
    QTest::qWait(50);
}

TEST(GuiComms, ContextMenuCopiesSelectsAllClearsAndSavesTheSentBytes) {
    auto w = OpenWindow();
    for (const char* sentence : {"ALT 00000\r", "ALT 00000\r",
                                 "\x02"
                                 "a=00000\x03",
                                 "\x02"
                                 "a=00000\x03"})
        w->CommsBox->AddSentence(sentence);
    ASSERT_EQ(w->CommsBox->blockCount(), 4);

    ChooseFromContextMenu(w->CommsBox, "Select All");
    ChooseFromContextMenu(w->CommsBox, "Copy");
    EXPECT_EQ(QApplication::clipboard()->text(), w->CommsBox->toPlainText());

    QTemporaryDir folder;
    const QString path = folder.filePath("comms.txt");
    ChooseFromContextMenu(w->CommsBox, "Save As", path);
    (void)QTest::qWaitFor([&]() { return QFile::exists(path); }, 60000);
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("ALT 00000\r\nALT 00000\r\n"
                                          "\x02"
                                          "a=00000\x03\n\x02"
                                          "a=00000\x03\n"));

    ChooseFromContextMenu(w->CommsBox, "Clear");
    EXPECT_TRUE(w->CommsBox->toPlainText().isEmpty());
}

} // namespace
