// The instrument face: the picture of the bezel with its key caps and knob. It is drawn for the
// screen's pixel density (and again when that changes), shows a key cap or the knob pressed,
// turns the knob's index mark a notch per knob turn, and takes the keyboard focus with a
// visible ring (the window then lets the keys work the knob).
#pragma once
#include <QPixmap>
#include <QTimer>
#include <QWidget>

class FaceControl : public QWidget {
    Q_OBJECT

  public:
    enum Part { NoPart, LeftKey, RightKey, Knob };
    explicit FaceControl(QWidget* parent);

    // A mouse button is held down on a part (or released: NoPart).
    void SetHeld(Part part);
    // A key pressed a part: shown pressed for a moment.
    void Flash(Part part);
    // One notch per turn: positive for "+", negative for "-".
    void TurnKnob(int notches);

    Part PressedPart() const { return Held != NoPart ? Held : Flashed; }
    int KnobNotch() const { return Notch; }
    // Where a part's cap lies on the face, in the face's own pixels: within its click area of
    // the window's layout.
    static QRectF PartRect(Part part);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void RenderPicture(qreal ratio);

    QPixmap Picture;
    Part Held = NoPart;
    Part Flashed = NoPart;
    QTimer FlashTimer;
    int Notch = 0;
};
