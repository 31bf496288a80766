// The Communications box: every serial sentence the instrument sends, one line each, readable
// while it fills. The view follows the newest line only while it is at the end and nothing is
// selected; a user who scrolled up or selected text keeps that view while lines arrive below.
// It keeps the recent past (a bounded number of lines) and offers Copy, Select All, Clear and
// Save As from its context menu.
#pragma once
#include <QPlainTextEdit>
#include <QTimer>

class CommsBox : public QPlainTextEdit {
    Q_OBJECT

  public:
    static constexpr int LinesKept = 2000;

    explicit CommsBox(QWidget* parent);

    // One sentence as sent, its control characters shown as symbols.
    void AddSentence(const char* sentence);
    // The box as a plain text file: one line per line, each control character as it was sent
    // (a sentence's closing carriage return too), lines ended by a newline.
    bool SaveTo(const QString& path) const;
    QByteArray SentBytes() const;

  public slots:
    void SaveAs();

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void HoldPainting();

    // Lines arrive once per frame, far more often than a screen refreshes: the box repaints at
    // most once per refresh.
    QTimer RepaintTimer;
};
