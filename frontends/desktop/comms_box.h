// The Communications box: every serial sentence the instrument sends, one line each, readable
// while it fills. The view follows the newest line only while it is at the end and nothing is
// selected; a user who scrolled up or selected text keeps that view while lines arrive below.
// It keeps the recent past (a bounded number of lines) and offers Copy, Select All, Clear and
// Save As from its context menu.
#pragma once
#include <QPlainTextEdit>
#include <QTimer>
#include <functional>

#include "frontends/common/comms_history.h"

class CommsTextBox : public QPlainTextEdit {
    Q_OBJECT

  public:
    static constexpr int LinesKept = int(CommsHistoryLines); // as many as every front end keeps
    // Lines arrive once per frame, which unpaced is far more often than a screen refreshes: the
    // text repaints at most once per refresh period of this length.
    static constexpr qint64 RefreshNs = 16666667; // a 60 Hz screen
    // A steady clock in nanoseconds.
    using Clock = std::function<qint64()>;

    explicit CommsTextBox(QWidget* parent);

    // One sentence as sent, its control characters shown as symbols.
    void AddSentence(const char* sentence);
    // The box as a plain text file: one line per line, each control character as it was sent
    // (a sentence's closing carriage return too), lines ended by a newline. False with the
    // reason when it could not be written.
    bool SaveTo(const QString& path, QString& reason) const;
    QByteArray SentBytes() const;

    // The repaint limit's clock, in place of the steady clock and of the timer that shows the
    // last lines once a refresh period has passed: whoever sets it calls RepaintDue for that.
    void SetClock(Clock clock);
    // A refresh period has passed: the lines held back show at the next paint.
    void RepaintDue();
    bool PaintingHeld() const { return Held; }

  public slots:
    void SaveAs();

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void LimitRepaint();

    Clock Now;
    bool OwnClock = true;
    bool Held = false;
    qint64 LastShown = 0;
    bool EverShown = false;
    QTimer RepaintTimer; // with the steady clock: ends a hold once its period has passed
};
