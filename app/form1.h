// The main window: the message workspace (the message to encode, the coded
// message and the flag that says which one TxtCode shows), the five code panels
// with their "Valider >>" buttons, the two tab strips, the menus and the layout.
// Form3 creates it, shows it and listens for unloaded().
#pragma once

#include "platform.h"

#include <QMainWindow>
#include <QString>

namespace talvirance {

class ShiftPanel;

class Form1 : public QMainWindow {
    Q_OBJECT
public:
    // The constructor is the window's Load: it builds the window in its start-up order.
    explicit Form1(const PlatformServices& services, QWidget* parent = nullptr);
    ~Form1() override;

    const QString& MessACoder() const { return MessACoder_; }
    const QString& MessCode() const { return MessCode_; }
    bool EnModeACoder() const { return EnModeACoder_; }
    ShiftPanel& shiftPanel();

signals:
    // The window has closed, however it was closed; the closing is never cancelled.
    void unloaded();

private:
    PlatformServices services_;
    QString MessACoder_;
    QString MessCode_;
    bool EnModeACoder_ = true;
    ShiftPanel* shiftPanel_ = nullptr;
};

} // namespace talvirance
