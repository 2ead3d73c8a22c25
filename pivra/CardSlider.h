#pragma once

#include <QSlider>
#include <QTimer>

namespace Velkor::RovixPivra {

// The slider of a card. Every gesture of the user on it is one edit, told by
// editStarted() before its first value change and editFinished() after its
// last: a drag of the handle, a press on the track (which repeats while the
// button is held) up to the release, a key press with its repeats while the
// key is held up to its real release, one turn of the wheel.
// The wheel only edits a slider that the user has chosen, that is one with
// the keyboard focus (a click gives it); over any other slider it scrolls
// the program, like everywhere else on the cards.
class CardSlider : public QSlider
{
    Q_OBJECT

public:
    explicit CardSlider(Qt::Orientation orientation);

    // Ends at once a key gesture whose key went up just now, so that an
    // edit that follows is an undo step of its own.
    void finishReleasedKeyEdit();

signals:
    void editStarted();
    void editFinished();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // Edits nest: a key or wheel edit during a mouse gesture belongs to it.
    void startEdit();
    void finishEdit();

    bool continuesHeldKey(const QKeyEvent& press) const;
    void finishKeyEdit();

    int openEdits = 0;
    bool mouseEdit = false;
    bool keyEdit = false;
    // The key gesture's release that no press of the same key has followed
    // yet: it ends the gesture unless such a press comes at once.
    QTimer releaseWait;
    int releasedKey = 0;
    ulong releasedAt = 0;
};

} // namespace Velkor::RovixPivra
