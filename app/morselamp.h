// The lamp that shows Morse as light: a white disc on black in a dialog, or
// the whole screen white on black for signalling at night, which Escape
// leaves.
#pragma once

#include <QWidget>

namespace talvirance {

class MorseLamp : public QWidget {
    Q_OBJECT
public:
    explicit MorseLamp(QWidget* parent = nullptr);

    bool isOn() const { return on_; }
    void setOn(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool on_ = false;
};

// A window over the whole screen that lights white with the lamp; Escape or a
// click closes it. It is a window of `owner` (the modal listen dialog), so that
// the dialog's modality lets its clicks and keys through, and it stays above it.
class FullScreenLamp : public MorseLamp {
    Q_OBJECT
public:
    explicit FullScreenLamp(QWidget* owner);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace talvirance
