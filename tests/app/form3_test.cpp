// The start and exit screen: the tip drawn at each loading, the start that
// opens the main window, and the exit that ends the program, however the main
// window was closed.
#include "app/form1.h"
#include "app/form3.h"
#include "shell_testing.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

namespace talvirance {
namespace {

const QString tips[] = {
    QStringLiteral("N'oubliez pas de référencez le site de votre unité ou mouvement sur La "
                   "Tramiche !!!"),
    QStringLiteral("Visitez La Tramiche et téléchargez les nouvelles versions de Talvirance."),
    QStringLiteral("Le saviez-vous ? Vous avez le droit de distribuer gratuitement Talvirance sur "
                   "votre site scout."),
    QStringLiteral("Vous gérez un site scout ? Vous pouvez alors intégrer dessus un formulaire de "
                   "recherche de sites scouts grâce à La Tramiche."),
    QStringLiteral("Vous avez des idées pour améliorer Talvirance ??? Proposez les sur La "
                   "Tramiche."),
};

class Form3Test : public ::testing::Test {
protected:
    QString tipShown() const { return screen.findChild<QLabel*>(QStringLiteral("Label2"))->text(); }

    // The draws of one loading: the first is thrown away.
    void nextLoadingDraws(float u) {
        fake.random.draws.insert(fake.random.draws.end(), {0.99f, u});
    }

    testing::FakeServices fake;
    Form3 screen{fake.services};
};

struct TipCase {
    const char* name;
    float u;
    int tip;
};

class TipChoice : public Form3Test, public ::testing::WithParamInterface<TipCase> {};

TEST_P(TipChoice, TakesTheFirstFifthTheSecondDrawLiesUnder) {
    nextLoadingDraws(GetParam().u);
    screen.showScreen();
    EXPECT_EQ(fake.random.seedings, 1);
    EXPECT_EQ(fake.random.drawsSinceSeeding, 2);
    EXPECT_EQ(tipShown(), tips[GetParam().tip - 1]);
    const auto* tip = screen.findChild<QLabel*>(QStringLiteral("Label2"));
    EXPECT_GE(tip->height(), tip->heightForWidth(tip->width())) << "the tip is cut off";
}

INSTANTIATE_TEST_SUITE_P(
    Draws, TipChoice,
    ::testing::Values(TipCase{"Zero", 0.0f, 1},
                      TipCase{"JustBelowOneFifth", std::nextafter(0.2f, 0.0f), 1},
                      TipCase{"OneFifth", 0.2f, 2}, TipCase{"TwoFifths", 0.4f, 3},
                      TipCase{"ThreeFifths", 0.6f, 4},
                      TipCase{"JustBelowFourFifths", std::nextafter(0.8f, 0.0f), 4},
                      TipCase{"FourFifths", 0.8f, 5},
                      TipCase{"JustBelowOne", std::nextafter(1.0f, 0.0f), 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Form3Test, IsABorderlessCentredWindowOfItsDesignSize) {
    screen.showScreen();
    EXPECT_EQ(screen.size(), QSize(429, 265));
    EXPECT_TRUE(screen.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(screen.windowFlags() & Qt::WindowType_Mask, Qt::SplashScreen);
    EXPECT_EQ(screen.geometry().center(), screen.screen()->geometry().center());
    const auto* banner = screen.findChild<QLabel*>(QStringLiteral("Image1"));
    EXPECT_EQ(banner->pixmap().size(), QSize(384, 85));
    EXPECT_EQ(screen.findChild<QLabel*>(QStringLiteral("Label1"))->pos(), QPoint(111, 240));
    const auto* invitation = screen.findChild<QLabel*>(QStringLiteral("Label3"));
    EXPECT_EQ(invitation->pos(), QPoint(42, 168));
    EXPECT_GE(invitation->height(), invitation->heightForWidth(invitation->width()));
}

TEST_F(Form3Test, TheUserCannotCloseTheScreen) {
    screen.showScreen();
    screen.close();
    EXPECT_TRUE(screen.isVisible());
    EXPECT_TRUE(fake.timers.running());
}

TEST_F(Form3Test, AtStartTheTimerOpensTheMainWindowThenClosesTheScreen) {
    screen.showScreen();
    EXPECT_EQ(screen.Quit, 0);
    EXPECT_TRUE(screen.isVisible());
    EXPECT_EQ(screen.mainWindow(), nullptr);
    ASSERT_TRUE(fake.timers.running());
    EXPECT_EQ(fake.timers.lastInterval(), 5000);

    fake.timers.fire();
    ASSERT_NE(screen.mainWindow(), nullptr);
    EXPECT_TRUE(screen.mainWindow()->isVisible());
    EXPECT_FALSE(screen.isVisible());
    EXPECT_FALSE(fake.timers.running());
    EXPECT_EQ(fake.exit.calls, 0);
}

TEST_F(Form3Test, AnyQuitOtherThanTenIsTheStartMode) {
    screen.Quit = 3;
    screen.showScreen();
    fake.timers.fire();
    ASSERT_NE(screen.mainWindow(), nullptr);
    EXPECT_EQ(fake.exit.calls, 0);
}

struct ClosingCase {
    const char* name;
    void (*close)(Form1&);
};

void chooseQuitter(Form1& window) {
    auto* quitter = window.findChild<QAction*>(QStringLiteral("MnuQuitter"));
    ASSERT_NE(quitter, nullptr);
    quitter->trigger();
}

void pressCloseBox(Form1& window) {
    window.close();
}

class MainWindowClosing : public Form3Test, public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(MainWindowClosing, ShowsTheExitScreenWithANewTipAndEndsFiveSecondsLater) {
    nextLoadingDraws(0.1f);
    screen.showScreen();
    fake.timers.fire();
    Form1* mainWindow = screen.mainWindow();
    ASSERT_NE(mainWindow, nullptr);

    nextLoadingDraws(0.9f);
    const int startsBefore = fake.timers.starts();
    GetParam().close(*mainWindow);
    EXPECT_EQ(screen.Quit, 10);
    EXPECT_FALSE(mainWindow->isVisible());
    EXPECT_TRUE(screen.isVisible());
    EXPECT_EQ(fake.random.seedings, 2);
    EXPECT_EQ(tipShown(), tips[4]);
    EXPECT_TRUE(fake.timers.running());
    EXPECT_GT(fake.timers.starts(), startsBefore);
    EXPECT_EQ(fake.timers.lastInterval(), 5000);
    EXPECT_EQ(fake.exit.calls, 0);

    fake.timers.fire();
    EXPECT_EQ(fake.exit.calls, 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, MainWindowClosing,
                         ::testing::Values(ClosingCase{"Quitter", chooseQuitter},
                                           ClosingCase{"CloseBox", pressCloseBox}),
                         [](const auto& info) { return std::string(info.param.name); });

// The screen may be drawn late, after a busy main window: the five seconds are counted again
// from its first drawing, once per loading. The main window, whatever it holds, is torn down
// while the exit screen shows, before its time is over.
TEST_F(Form3Test, TheFiveSecondsCountFromTheFirstDrawingAndTheMainWindowGoesMeanwhile) {
    // Once at the loading, once at the first drawing.
    screen.showScreen();
    EXPECT_TRUE(QTest::qWaitFor([&] { return fake.timers.starts() == 2; }));
    screen.repaint();
    EXPECT_EQ(fake.timers.starts(), 2);
    fake.timers.fire();
    QPointer<Form1> mainWindow = screen.mainWindow();
    ASSERT_NE(mainWindow, nullptr);

    mainWindow->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return fake.timers.starts() == 4; }));
    EXPECT_EQ(fake.timers.lastInterval(), 5000);
    EXPECT_TRUE(QTest::qWaitFor([&] { return mainWindow.isNull(); }));
    EXPECT_EQ(screen.mainWindow(), nullptr);
    EXPECT_TRUE(screen.isVisible());
    EXPECT_EQ(fake.exit.calls, 0);
    fake.timers.fire();
    EXPECT_EQ(fake.exit.calls, 1);
}

TEST_F(Form3Test, TheExitScreenShowsBeforeTheMainWindowGoes) {
    screen.showScreen();
    fake.timers.fire();
    Form1* mainWindow = screen.mainWindow();
    bool mainWindowShownWithTheScreen = false;
    QObject::connect(mainWindow, &Form1::unloaded, &screen, [&] {
        mainWindowShownWithTheScreen = mainWindow->isVisible() && screen.isVisible();
    });
    mainWindow->close();
    EXPECT_TRUE(mainWindowShownWithTheScreen);
}

// The program's own end, run in a process of its own: once the event loop asks for it, the
// process ends there and then, without returning from the loop nor running any teardown.
TEST(ProgramEnd, IsAtOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            QTimer::singleShot(0, [] { qtPlatformServices().exit.endNow(); });
            QApplication::exec();
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "");
}

// While the program holds the clipboard it leaves through its event loop, so that Qt hands
// what the user copied over to the system. Only window systems with a shared clipboard report
// holding it; the offscreen platform does not.
TEST(ProgramEnd, HoldingTheClipboardLeavesInOrder) {
    QGuiApplication::clipboard()->setText(QStringLiteral("message copié"));
    if (!QGuiApplication::clipboard()->ownsClipboard())
        GTEST_SKIP() << "this platform does not report holding the clipboard";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            QGuiApplication::clipboard()->setText(QStringLiteral("message copié"));
            QTimer::singleShot(0, [] { qtPlatformServices().exit.endNow(); });
            std::exit(QApplication::exec() == 0 ? 4 : 5);
        },
        ::testing::ExitedWithCode(4), "");
}

} // namespace
} // namespace talvirance
