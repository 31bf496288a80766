#include "frontends/desktop/comms_box.h"

#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>
#include <QTextBlock>
#include <cstring>
#include <memory>

#include "frontends/common/menu_table.h"
#include "frontends/common/output_file.h"
#include "frontends/desktop/comms_text.h"

namespace {

constexpr int EndedWithReturn = 1; // block state: the sentence closed with a carriage return

} // namespace

CommsTextBox::CommsTextBox(QWidget* parent) : QPlainTextEdit(parent) {
    setMaximumBlockCount(LinesKept);
    setTabChangesFocus(true); // Tab moves on to the next control, as everywhere else
    auto steady = std::make_shared<QElapsedTimer>();
    steady->start();
    Now = [steady]() { return steady->nsecsElapsed(); };
    RepaintTimer.setSingleShot(true);
    RepaintTimer.setTimerType(Qt::PreciseTimer);
    connect(&RepaintTimer, &QTimer::timeout, this, &CommsTextBox::RepaintDue);
}

void CommsTextBox::SetClock(Clock clock) {
    Now = std::move(clock);
    OwnClock = false;
    RepaintTimer.stop();
    RepaintDue();
}

// Only the text waits: the view fills its own background, so its repaint does not reach the
// group box behind it. The scroll bar is cheap to draw and always shows where the view is.
void CommsTextBox::LimitRepaint() {
    const qint64 now = Now();
    const bool periodPassed = !EverShown || now - LastShown >= RefreshNs;
    if (periodPassed) {
        if (Held) RepaintDue();
        LastShown = now;
        EverShown = true;
        return;
    }
    if (Held) return;
    Held = true;
    viewport()->setUpdatesEnabled(false);
    if (OwnClock) RepaintTimer.start(int((LastShown + RefreshNs - now) / 1000000) + 1);
}

void CommsTextBox::RepaintDue() {
    RepaintTimer.stop();
    if (!Held) return;
    Held = false;
    LastShown = Now();
    viewport()->setUpdatesEnabled(true);
    viewport()->update();
}

void CommsTextBox::AddSentence(const char* sentence) {
    LimitRepaint();
    QScrollBar* bar = verticalScrollBar();
    const bool follow = bar->value() == bar->maximum() && !textCursor().hasSelection();
    const int top = bar->value(); // the first line in view
    const bool full = document()->blockCount() >= LinesKept;
    // A cursor or selection that reaches the end would stretch over the new line: it stays on
    // the text it was on (moved up by the oldest line when the box drops that).
    QTextCursor user = textCursor();
    const int end = document()->characterCount() - 1;
    const bool userAtEnd = user.position() == end || user.anchor() == end;
    const int dropped = full ? document()->firstBlock().length() : 0;
    const int anchor = user.anchor() - dropped, position = user.position() - dropped;
    appendPlainText(CommsDisplayText(sentence));
    if (userAtEnd) {
        user.setPosition(qMax(0, anchor));
        user.setPosition(qMax(0, position), QTextCursor::KeepAnchor);
        setTextCursor(user);
    }
    const size_t length = strlen(sentence);
    if (length > 0 && sentence[length - 1] == '\r')
        document()->lastBlock().setUserState(EndedWithReturn);
    // Following, the newest line comes into view. Otherwise the lines the user is reading stay
    // where they are; when the box is full its oldest line went, and they moved up by one.
    if (follow)
        bar->setValue(bar->maximum());
    else
        bar->setValue(qMax(0, full ? top - 1 : top));
}

QByteArray CommsTextBox::SentBytes() const {
    QByteArray bytes;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        bytes += CommsSentText(block.text());
        if (block.userState() == EndedWithReturn) bytes += '\r';
        bytes += '\n';
    }
    return bytes;
}

// Written as the headless driver writes its Communications files: beside the name and renamed
// into place once complete, so a failed save never leaves a half-written file.
bool CommsTextBox::SaveTo(const QString& path, QString& reason) const {
    const QByteArray bytes = SentBytes();
    std::string why;
    if (WriteWholeFile(path.toLocal8Bit().toStdString(), bytes.constData(), size_t(bytes.size()),
                       why))
        return true;
    reason = QString::fromLocal8Bit(why.c_str());
    return false;
}

void CommsTextBox::SaveAs() {
    const QString path =
        QFileDialog::getSaveFileName(this, tr("Save Communications"), QString(CommsFileName),
                                     tr("Text files (*.txt);;All files (*)"), nullptr,
                                     // Qt's own dialog: the same on every desktop, and no wait on a
                                     // desktop service that may be missing.
                                     QFileDialog::DontUseNativeDialog);
    if (path.isEmpty()) return;
    QString reason;
    if (!SaveTo(path, reason))
        QMessageBox::warning(
            this, tr("Save Communications"),
            tr("%1 was not saved: %2").arg(QDir::toNativeSeparators(path), reason));
}

void CommsTextBox::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    // The captions of the shared menu table (the page's box has the same menu).
    const auto caption = [](MenuCommand command) { return QString::fromUtf8(CaptionOf(command)); };
    QAction* copy = menu.addAction(caption(MenuCommand::CommsCopy), this, &QPlainTextEdit::copy);
    copy->setEnabled(textCursor().hasSelection());
    menu.addAction(caption(MenuCommand::CommsSelectAll), this, &QPlainTextEdit::selectAll);
    menu.addSeparator();
    menu.addAction(caption(MenuCommand::CommsClear), this, &QPlainTextEdit::clear);
    menu.addAction(caption(MenuCommand::CommsSaveAs), this, &CommsTextBox::SaveAs);
    menu.exec(event->globalPos());
}
