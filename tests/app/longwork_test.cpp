// Long work: small work at once, large work on a thread while the window waits
// without taking input, and the cancel button of its progress window.
#include "app/longwork.h"

#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QWidget>
#include <atomic>
#include <gtest/gtest.h>

namespace talvirance {
namespace {

// Checks how LongWork runs a piece of work on either side of its size threshold, and what becomes
// of the window meanwhile. The fixture has a button that counts its clicks, and work that stays on
// its thread until `release` is set. Work comes in two stages: the function given to run does the
// long part and returns a second function, which sets the test's flag. That flag therefore tells
// work carried through from work dropped.
constexpr qsizetype small = LongWork::backgroundSize - 1;
// The threshold itself already counts as large; one less is still done within the call.
constexpr qsizetype large = LongWork::backgroundSize;

struct Window : ::testing::Test {
    Window() {
        window.setWindowTitle(QStringLiteral("Talvirance - La Tramiche"));
        window.resize(300, 200);
        button->setGeometry(10, 10, 100, 30);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
    }
    // Work that ends once released, then sets `done`.
    LongWork::Work heldWork(bool& done) {
        return [this, &done] {
            // This loop is on the worker thread while the test's thread sets the flag, hence the
            // atomic. A test that starts this work must set `release`, or the thread never ends.
            while (!release)
                QThread::msleep(1);
            return [&done] {
                done = true;
            };
        };
    }

    QWidget window;
    QPushButton* button = new QPushButton(QStringLiteral("Valider >>"), &window);
    int clicks = 0;
    // Before the work, which waits for its threads when it ends.
    std::atomic<bool> release = false;
    LongWork work{&window, QStringLiteral("Travail en cours sur le message...")};
};

TEST_F(Window, RunsWorkOnASmallTextBeforeReturning) {
    bool done = false;
    work.run(small, [&] {
        return [&] {
            done = true;
        };
    });
    // No events are processed since run was called, so both stages must have taken place inside
    // it.
    EXPECT_TRUE(done);
    EXPECT_FALSE(work.busy());
}

TEST_F(Window, RunsWorkOnALargeTextOnAThreadAndTakesNoInputMeanwhile) {
    bool done = false;
    work.run(large, heldWork(done));
    EXPECT_TRUE(work.busy());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 0);
    release = true;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !work.busy(); }));
    // Checked without a further wait: the second stage must have run by the time busy turns false.
    EXPECT_TRUE(done);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Window, ShowsProgressAfterHalfASecondAndAnnulerDropsTheWork) {
    bool done = false;
    work.run(large, heldWork(done));
    QTest::qWait(LongWork::progressDelayMs / 2);
    EXPECT_EQ(window.findChild<QProgressDialog*>(), nullptr);
    QProgressDialog* progress = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        progress = window.findChild<QProgressDialog*>(QStringLiteral("Progression"));
        return progress && progress->isVisible();
    }));
    EXPECT_EQ(progress->labelText(), QStringLiteral("Travail en cours sur le message..."));
    // The window's whole name fits in the title bar, beside a close box alone.
    EXPECT_EQ(progress->windowTitle(), window.windowTitle());
    QFont bold = progress->font();
    bold.setBold(true);
    EXPECT_GT(progress->width(), QFontMetrics(bold).horizontalAdvance(window.windowTitle()) + 60);
    EXPECT_TRUE(progress->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(progress->windowFlags() &
                 (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(progress->testAttribute(Qt::WA_X11NetWmWindowTypeMenu));
    auto* annuler = progress->findChild<QPushButton*>();
    ASSERT_NE(annuler, nullptr);
    EXPECT_EQ(annuler->text(), QStringLiteral("Annuler"));
    annuler->click();
    EXPECT_FALSE(work.busy());
    release = true;
    // Gives the freed thread time to end and a wrongly kept second stage time to run; otherwise
    // the check below would prove nothing.
    QTest::qWait(50);
    EXPECT_FALSE(done);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Window, ANewRunDropsTheOneUnderWay) {
    bool first = false;
    bool second = false;
    work.run(large, heldWork(first));
    work.run(large, [&] {
        return [&] {
            second = true;
        };
    });
    // The first work is still held here, so busy must follow the newer run alone.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !work.busy(); }));
    release = true;
    QTest::qWait(50);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
}

} // namespace
} // namespace talvirance
