// The start and exit screen: the program's first window and its last. Shown at
// start, it opens the main window five seconds later and closes; when the main
// window closes, it is shown again in exit mode and ends the program five
// seconds later. The five seconds count from the screen's first drawing. It
// owns the main window from the moment it opens it.
#pragma once

#include "platform.h"

#include <QWidget>
#include <memory>

class QLabel;

namespace talvirance {

class Form1;

class Form3 : public QWidget {
    Q_OBJECT
public:
    explicit Form3(const PlatformServices& services, QWidget* parent = nullptr);
    ~Form3() override;

    // Loads the screen if it is not loaded (a new tip, the timer from zero) and
    // shows it centred on the screen.
    void showScreen();

    // The main window, from the moment the start screen opens it until the exit screen is
    // first drawn; null before and after.
    Form1* mainWindow() const { return mainWindow_.get(); }

    // 10 in exit mode, anything else in start mode. Only the closing of the
    // main window writes it.
    qint16 Quit = 0;

protected:
    // The screen has no way to be closed by the user: only its timer ends it.
    void closeEvent(QCloseEvent* event) override;
    // The first drawing after a loading starts the five seconds again, and in exit mode lets
    // the main window go.
    void paintEvent(QPaintEvent* event) override;

private:
    void load();
    void startTimer1();
    void unload();
    void onTimer();
    void onMainWindowUnloaded();

    PlatformServices services_;
    std::unique_ptr<OneShotTimer> Timer1_;
    QLabel* Label2_;
    int label2Height_ = 0;
    bool loaded_ = false;
    bool drawnSinceLoad_ = false;
    std::unique_ptr<Form1> mainWindow_;
};

} // namespace talvirance
