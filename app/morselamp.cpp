/*
 * Shows the Morse light in two forms that share one on/off flag. A change made through setOn asks
 * for a repaint, and the paintEvent of the lamp's own class then turns the flag into a picture.
 * FullScreenLamp replaces the painting and adds the input that closes it.
 */
#include "morselamp.h"

#include <QKeyEvent>
#include <QPainter>

namespace talvirance {
namespace {

const QColor lit(255, 255, 255);
const QColor unlit(48, 48, 48);
// The hint of the full-screen lamp stays readable on black and on white.
const QColor hint(128, 128, 128);

} // namespace

MorseLamp::MorseLamp(QWidget* parent)
    : QWidget(parent) {
    // Qt no longer clears the background before a paint, so each paintEvent must fill the whole
    // rectangle first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("Lampe"));
}

void MorseLamp::setOn(bool on) {
    // Repeating the current state costs no repaint.
    if (on_ == on)
        return;
    on_ = on;
    setAccessibleDescription(on ? QStringLiteral("allumée") : QStringLiteral("éteinte"));
    update();
}

void MorseLamp::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(on_ ? lit : unlit);
    // In a widget of 200 by 100 pixels the disc is 100 * 4 / 5 = 80 pixels wide.
    const int diameter = std::min(width(), height()) * 4 / 5;
    painter.drawEllipse(QRect(0, 0, diameter, diameter)
                            .translated(rect().center() - QPoint(diameter, diameter) / 2));
}

FullScreenLamp::FullScreenLamp(QWidget* owner)
    : MorseLamp(owner) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setObjectName(QStringLiteral("PleinEcran"));
    // Closing destroys the lamp, so a pointer kept elsewhere must notice this, as a QPointer does.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Lampe Morse"));
    setCursor(Qt::BlankCursor);
}

void FullScreenLamp::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), isOn() ? Qt::white : Qt::black);
    painter.setPen(hint);
    QFont font = painter.font();
    font.setPointSize(14);
    painter.setFont(font);
    painter.drawText(rect().adjusted(0, 0, 0, -24), Qt::AlignHCenter | Qt::AlignBottom,
                     QStringLiteral("Échap pour quitter le plein écran"));
}

void FullScreenLamp::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        close();
    else
        MorseLamp::keyPressEvent(event);
}

void FullScreenLamp::mousePressEvent(QMouseEvent*) {
    close();
}

} // namespace talvirance
