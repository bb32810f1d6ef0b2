// Times the game sheet on the offscreen platform: the layout and PDF of a sheet of about 1
// and about 30 pages (Morse with its title and aid), a page of four whole copies with boxes
// and aid, the layout alone, and in the
// dialog the preview redrawn after the user changes a setting of a 1-page sheet.
#include "app/fonts.h"
#include "app/sheetdialog.h"
#include "bench/engine/frenchtext.h"
#include "engine/coding/pipelines.h"
#include "sheet/layout.h"
#include "tests/support/nodialogs.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace talvirance;

const CodeTables& tables() {
    static const CodeTables built = CodeTables::built();
    return built;
}

sheet::SheetMessage morseOf(std::size_t size) {
    const std::string message = bench::makeFrenchText(size);
    const CodeOptions options = MorseOptions{};
    return {options, message, Valider(tables(), options, message).text};
}

sheet::SheetSettings settings() {
    sheet::SheetSettings settings;
    settings.title = QStringLiteral("Message pour la patrouille des Castors");
    settings.aid = true;
    return settings;
}

// range(0): bytes of message; 250 give one page and 19500 thirty.
void BM_SheetPdf(benchmark::State& state) {
    const sheet::SheetMessage message = morseOf(static_cast<std::size_t>(state.range(0)));
    qint64 bytes = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        if (sheet::writeSheetPdf(buffer, tables(), message, settings()))
            state.SkipWithError("too long");
        bytes = buffer.size();
    }
    QBuffer buffer;
    QPdfWriter writer(&buffer);
    state.counters["pages"] = static_cast<double>(
        sheet::layOutSheet(tables(), message, settings(), sheet::DeviceMetrics(writer))
            .pages.size());
    state.counters["pdf_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SheetPdf)->Arg(250)->Arg(19500)->Unit(benchmark::kMillisecond);

// Four whole copies to a page, with boxes and aid: the copy is laid out at several sizes
// before the one that fits is written. range(0): bytes of message (40 fill a quarter).
void BM_FourUpSheetPdf(benchmark::State& state) {
    const sheet::SheetMessage message = morseOf(static_cast<std::size_t>(state.range(0)));
    sheet::SheetSettings fourUp = settings();
    fourUp.boxes = true;
    fourUp.copiesPerPage = 4;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        if (sheet::writeSheetPdf(buffer, tables(), message, fourUp))
            state.SkipWithError("does not fit");
    }
}
BENCHMARK(BM_FourUpSheetPdf)->Arg(40)->Unit(benchmark::kMillisecond);

void BM_SheetLayout(benchmark::State& state) {
    const sheet::SheetMessage message = morseOf(static_cast<std::size_t>(state.range(0)));
    QBuffer buffer;
    QPdfWriter writer(&buffer);
    const sheet::DeviceMetrics metrics(writer);
    for (auto _ : state)
        benchmark::DoNotOptimize(sheet::layOutSheet(tables(), message, settings(), metrics));
}
BENCHMARK(BM_SheetLayout)->Arg(250)->Arg(19500)->Unit(benchmark::kMillisecond);

// From the click on "Cases à remplir" to the preview redrawn, as the events run; range(0) as
// above (120 bytes stay on one page with the boxes).
void BM_PreviewAfterSettingChange(benchmark::State& state) {
    testing::StderrBoxes boxes;
    testing::NoDocuments documents;
    std::vector<sheet::SheetStage> relay;
    DialogFiche dialog(tables(), morseOf(static_cast<std::size_t>(state.range(0))), relay,
                       documents, boxes, Twips(96), nullptr);
    dialog.show();
    QApplication::processEvents();
    auto* boxesOption = dialog.findChild<QCheckBox*>(QStringLiteral("OptCases"));
    auto* preview = dialog.findChild<QPrintPreviewWidget*>(QStringLiteral("PctApercu"));
    int redrawn = 0;
    QObject::connect(preview, &QPrintPreviewWidget::previewChanged, [&redrawn] { ++redrawn; });
    for (auto _ : state) {
        const int before = redrawn;
        boxesOption->toggle();
        while (redrawn == before)
            QApplication::processEvents();
    }
    state.counters["pages"] = preview->pageCount();
}
BENCHMARK(BM_PreviewAfterSettingChange)->Arg(120)->Arg(19500)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installFonts();
    // The dialog remembers its settings: here in a folder of the run's own.
    const QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    QApplication::setOrganizationName(QStringLiteral("Talvirance"));
    QApplication::setApplicationName(QStringLiteral("Talvirance-bench"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
