// The start and exit screen: the program's first window, which opens the main
// window after five seconds, and its last, which ends the program five seconds
// after the main window has closed.
#pragma once

#include "platform.h"

#include <QWidget>
#include <memory>

namespace talvirance {

class Form1;

class Form3 : public QWidget {
    Q_OBJECT
public:
    explicit Form3(const PlatformServices& services, QWidget* parent = nullptr);
    ~Form3() override;

    // Loads the screen if it is not loaded (a new tip, the timer from zero) and shows it.
    void showScreen();

    // 10 in exit mode, anything else in start mode.
    qint16 Quit = 0;

private:
    PlatformServices services_;
    std::unique_ptr<Form1> mainWindow_;
};

} // namespace talvirance
