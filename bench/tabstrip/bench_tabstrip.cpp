// Cost of the strip's full repaint with 255 tabs, on a window-wide strip (where the layout
// stops at the first tab that does not fit) and on one wide enough to draw all 255.
#include "tabstrip/ctltab.h"
#include "tabstrip/ctltab_testing.h"
#include "tabstrip/fontmeasurer.h"
#include "tabstrip/layout.h"

#include <QApplication>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

struct FullStrip {
    explicit FullStrip(int width) {
        host.resize(width, 40);
        strip = new ctlTab(&host);
        for (int i = 1; i <= 255; ++i)
            strip->AddTab(QStringLiteral("Onglet %1").arg(i), QString::number(i));
        strip->setGeometry(0, 0, width, 22);
        host.show();
    }
    QWidget host;
    ctlTab* strip;
};

// The setter's whole path: TabClick, Change and the full repaint.
void BM_FullRepaint255(benchmark::State& state) {
    FullStrip s(int(state.range(0)));
    for (auto _ : state)
        s.strip->setTabSelected(1);
    state.counters["drawn"] = ctlTabTesting::FirstUndrawn(*s.strip) - 1;
}
BENCHMARK(BM_FullRepaint255)->Arg(1280)->Arg(20000)->Unit(benchmark::kMicrosecond);

void BM_Layout255(benchmark::State& state) {
    tabstrip::TabTable tabs;
    for (int i = 1; i <= 255; ++i)
        tabs.append(QStringLiteral("Onglet %1").arg(i), QString());
    const tabstrip::FontMeasurer measure(QStringLiteral("MS Sans Serif"));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            tabstrip::layoutTabs(tabs, 1, 0, int(state.range(0)), 22, measure));
}
BENCHMARK(BM_Layout255)->Arg(1280)->Arg(20000)->Unit(benchmark::kMicrosecond);

// A release over the last of 255 tabs: the hit test measures every tab before it.
void BM_HitTestLastOf255(benchmark::State& state) {
    tabstrip::TabTable tabs;
    for (int i = 1; i <= 255; ++i)
        tabs.append(QStringLiteral("Onglet %1").arg(i), QString());
    const tabstrip::FontMeasurer measure(QStringLiteral("MS Sans Serif"));
    for (auto _ : state)
        benchmark::DoNotOptimize(tabstrip::tabAt(tabs, 1, 0, 1e9, measure));
}
BENCHMARK(BM_HitTestLastOf255)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
