// The menus as desktop users expect them: the usual shortcuts, none of them a bezel key or one
// the Communications box needs for its text, and Help > About with the version, the licence and
// the manual.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>

#include "gui_support.h"

namespace {

// Gathers the items of each top-level menu of the bar, skipping separators and any bar entry
// without a menu; it goes one level deep, so the contents of a submenu are not collected.
QList<QAction*> AllItems(QMenuBar* bar) {
    QList<QAction*> items;
    for (QAction* menu : bar->actions())
        if (menu->menu())
            for (QAction* item : menu->menu()->actions())
                if (!item->isSeparator()) items << item;
    return items;
}

TEST(GuiMenus, EveryMenuHasItsItemsAndTheUsualShortcuts) {
    auto w = OpenWindow();
    QStringList titles;
    // Removing '&' drops the mnemonic markers, so "&File" compares as "File".
    for (QAction* menu : w->MenuBar->actions()) titles << menu->text().remove('&');
    EXPECT_EQ(titles, QStringList({"File", "Edit", "View", "Help"}));
    const struct {
        QAction* Item;
        QKeySequence Keys;
    } shortcuts[] = {
        {w->ExitAction, QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {w->RecordAction, QKeySequence(Qt::CTRL | Qt::Key_R)},
        {w->PlayAction, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {w->SaveDisplayAction, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {w->CopyDisplayAction, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
    };
    // shortcut() is only the primary key sequence; the loop below also sees any alternates an item
    // has.
    for (const auto& s : shortcuts)
        EXPECT_EQ(s.Item->shortcut(), s.Keys) << s.Item->text().toStdString();
    // No item takes a key of the bezel, or one the Communications box types or edits with.
    const QKeySequence taken[] = {
        QKeySequence(Qt::Key_F1),          QKeySequence(Qt::Key_F2),
        QKeySequence(Qt::Key_F3),          QKeySequence(Qt::Key_F5),
        QKeySequence(Qt::Key_F6),          QKeySequence(Qt::Key_Plus),
        QKeySequence(Qt::Key_Minus),       QKeySequence(Qt::Key_Up),
        QKeySequence(Qt::Key_Down),        QKeySequence(Qt::Key_Left),
        QKeySequence(Qt::Key_Right),       QKeySequence(Qt::Key_Return),
        QKeySequence(Qt::Key_Enter),       QKeySequence(Qt::Key_Space),
        QKeySequence(QKeySequence::Copy),  QKeySequence(QKeySequence::SelectAll),
        QKeySequence(QKeySequence::Paste), QKeySequence(QKeySequence::Cut),
        QKeySequence(QKeySequence::Undo),
    };
    // Each shortcut of every item is checked against the taken keys and against the ones already
    // seen, so two items sharing a sequence fail on the second.
    QList<QKeySequence> seen;
    for (QAction* item : AllItems(w->MenuBar)) {
        for (const QKeySequence& keys : item->shortcuts()) {
            for (const QKeySequence& bezel : taken)
                EXPECT_NE(keys, bezel) << item->text().toStdString();
            EXPECT_FALSE(seen.contains(keys)) << keys.toString().toStdString() << " twice";
            seen << keys;
        }
    }
}

// Ctrl+Shift+C copies the display also from the Communications box, where Ctrl+C still copies
// the selected text.
TEST(GuiMenus, CopyDisplayAndCopyTextKeepTheirOwnKeys) {
    auto w = OpenWindow();
    // The sentence ends in a carriage return, yet the clipboard is expected to hold "ALT 00000"
    // without it.
    w->CommsBox->AddSentence("ALT 00000\r");
    w->CommsBox->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&]() { return w->CommsBox->hasFocus(); }, 60000));
    w->CommsBox->selectAll();
    // Cleared first so that the wait below can only succeed on what Ctrl+C copied, not on leftover
    // text.
    QApplication::clipboard()->clear();
    QTest::keyClick(w->CommsBox, Qt::Key_C, Qt::ControlModifier);
    ASSERT_TRUE(
        QTest::qWaitFor([]() { return !QApplication::clipboard()->text().isEmpty(); }, 60000));
    EXPECT_EQ(QApplication::clipboard()->text(), "ALT 00000");
    // The keys go to the Communications box, which has the focus; the display picture appearing
    // shows the menu's Copy Display shortcut still won over the box.
    QTest::keyClick(w->CommsBox, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(
        QTest::qWaitFor([]() { return !QApplication::clipboard()->image().isNull(); }, 60000));
    const QImage picture = QApplication::clipboard()->image();
    // The picture may be an enlargement, but by the same whole factor both ways: 320 x 240 passes
    // with factor 2 across and down.
    EXPECT_EQ(picture.width() % DisplayWidth, 0);
    EXPECT_EQ(picture.width() / DisplayWidth, picture.height() / DisplayHeight);
}

TEST(GuiMenus, AboutGivesTheVersionTheLicenceAndTheManual) {
    auto w = OpenWindow();
    EXPECT_TRUE(w->HelpMenu->actions().contains(w->AboutAction));
    // Collects the texts of the message boxes shown while it exists, so About can be read without
    // a user closing it.
    MessageBoxCatcher boxes;
    w->AboutAction->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&]() { return !boxes.Texts.isEmpty(); }, 10000));
    const QString text = boxes.Texts.first();
    for (const char* part : {KDR7_VERSION, "MIT", "SIL Open Font License", "man kdr7-simulator",
                             "/usr/share/doc/kdr7-simulator/copyright"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(part)))
            << part << " in " << text.toStdString();
}

} // namespace
