// Times, on the offscreen platform, what the user waits for in the main window:
// the coded text shown after "Valider >>" (the code, the copy into the box and
// the box's first paint), a keystroke and a paste in a large message.
#include "app/fonts.h"
#include "app/form1.h"
#include "app/largetextview.h"
#include "app/platform.h"
#include "app/textbox.h"
#include "bench/engine/frenchtext.h"
#include "tabstrip/ctltab.h"
#include "tests/support/nodialogs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <benchmark/benchmark.h>
#include <cstddef>
#include <memory>

namespace {

using namespace talvirance;

class FixedRandom final : public RandomSource {
public:
    void seedFromClock() override {}
    float next() override { return 0.5f; }
};

class NoExit final : public ProgramExit {
public:
    void endNow() override {}
};

class NoTimer final : public OneShotTimer {
public:
    void start(int, std::function<void()>) override {}
    void stop() override {}
};

// Counts the paints of widgets, so that a measure can wait for the next one.
class PaintWatch final : public QObject {
public:
    explicit PaintWatch(std::initializer_list<QWidget*> widgets) {
        for (QWidget* widget : widgets)
            widget->installEventFilter(this);
    }
    void waitForPaint() {
        const int before = paints_;
        while (paints_ == before)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints_;
        return false;
    }

private:
    int paints_ = 0;
};

// A shown main window holding a pasted message of `size` bytes of French prose.
struct Window {
    explicit Window(std::size_t size)
        : services{boxes,
                   random,
                   [] { return std::make_unique<NoTimer>(); },
                   exit,
                   documents,
                   sound::makeSystemAudioOutput,
                   sound::makeSystemAudioInput} {
        form = std::make_unique<Form1>(services);
        form->show();
        (void)QTest::qWaitForWindowExposed(form.get());
        box = form->findChild<TextBox*>(QStringLiteral("TxtCode"));
        QGuiApplication::clipboard()->setText(
            QString::fromStdString(bench::makeFrenchText(size))
                .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        trigger("MnuColler");
        // Large texts show in the view laid over the box, made for the first of them.
        watch = std::make_unique<PaintWatch>(std::initializer_list<QWidget*>{
            box->showsLargeText() ? box->largeView()->viewport() : box->viewport()});
    }
    void trigger(const char* name) {
        form->findChild<QAction*>(QString::fromLatin1(name))->trigger();
        waitUntilShown();
    }
    // Until long work has ended and the box has painted its text, painted here and now.
    void waitUntilShown() {
        while (form->working())
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        (box->showsLargeText() ? box->largeView()->viewport() : box->viewport())->repaint();
    }
    // Where the keys go: the box, or the view that shows its large text.
    QWidget* keyTarget() const {
        return box->showsLargeText() ? static_cast<QWidget*>(box->largeView()) : box;
    }
    void moveToEnd() { QTest::keyClick(keyTarget(), Qt::Key_End, Qt::ControlModifier); }

    testing::StderrBoxes boxes;
    FixedRandom random;
    NoExit exit;
    testing::NoDocuments documents;
    PlatformServices services;
    std::unique_ptr<Form1> form;
    TextBox* box = nullptr;
    std::unique_ptr<PaintWatch> watch;
};

void BM_ValiderUntilShown(benchmark::State& state) {
    const int code = static_cast<int>(state.range(0));
    Window window(static_cast<std::size_t>(state.range(1)));
    window.form->findChild<ctlTab*>(QStringLiteral("TabCode"))->setTabSelected(code + 1);
    auto* button = window.form->findChild<QPushButton*>(QStringLiteral("CmdValid(%1)").arg(code));
    for (auto _ : state) {
        state.PauseTiming();
        // Back to the message to encode, so that the press shows a text anew.
        window.trigger("MnuMessACoder");
        state.ResumeTiming();
        button->click();
        window.waitUntilShown();
    }
    state.SetBytesProcessed(state.iterations() * state.range(1));
    state.counters["coded_bytes"] = static_cast<double>(window.form->MessCode().size());
}
BENCHMARK(BM_ValiderUntilShown)
    ->ArgNames({"code", "bytes"})
    ->ArgsProduct({{0, 3}, {10'000, 100'000, 1'000'000}})
    ->Unit(benchmark::kMillisecond);

// A key typed at the end of the message, until painted, then the message read back.
void BM_KeystrokeInMessage(benchmark::State& state) {
    Window window(static_cast<std::size_t>(state.range(0)));
    window.moveToEnd();
    for (auto _ : state) {
        QTest::keyClick(window.keyTarget(), Qt::Key_A);
        window.watch->waitForPaint();
        benchmark::DoNotOptimize(window.form->MessACoder().size());
    }
}
BENCHMARK(BM_KeystrokeInMessage)
    ->ArgName("bytes")
    ->Arg(1'000'000)
    ->Arg(5'000'000)
    ->Unit(benchmark::kMillisecond);

// A key typed without reading the message back: what the text box itself costs.
void BM_KeystrokeOnly(benchmark::State& state) {
    Window window(static_cast<std::size_t>(state.range(0)));
    window.moveToEnd();
    for (auto _ : state) {
        QTest::keyClick(window.keyTarget(), Qt::Key_A);
        window.watch->waitForPaint();
    }
}
BENCHMARK(BM_KeystrokeOnly)->ArgName("bytes")->Arg(5'000'000)->Unit(benchmark::kMillisecond);

void BM_CollerUntilShown(benchmark::State& state) {
    Window window(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        window.trigger("MnuNouveau");
        state.ResumeTiming();
        window.trigger("MnuColler");
    }
}
BENCHMARK(BM_CollerUntilShown)->ArgName("bytes")->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// One line of 1 MB, as the Morse code writes it, in the text box wrapping it or not.
void BM_OneLongLine(benchmark::State& state) {
    QPlainTextEdit box;
    box.resize(960, 200);
    box.setLineWrapMode(state.range(0) ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    box.show();
    (void)QTest::qWaitForWindowExposed(&box);
    PaintWatch watch({box.viewport()});
    const QString line = QString(QStringLiteral(".-\\")).repeated(1'000'000 / 3);
    for (auto _ : state) {
        state.PauseTiming();
        box.clear();
        watch.waitForPaint();
        state.ResumeTiming();
        box.setPlainText(line);
        watch.waitForPaint();
    }
}
BENCHMARK(BM_OneLongLine)->ArgName("wrap")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installFonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
