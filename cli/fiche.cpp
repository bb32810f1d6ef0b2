#include "cli/fiche.h"

#include "cli/fiche_parcours.h"
#include "cli/outputfile.h"
#include "cli/terminaltext.h"
#include "engine/coding/pipelines.h"
#include "sheet/picturesheet.h"
#include "sheet/sheet.h"

#include <QGuiApplication>
#include <QIODevice>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace talvirance::cli {
namespace {

sheet::SheetSettings settingsOf(const SheetOptions& options) {
    sheet::SheetSettings settings;
    settings.title = QString::fromStdString(options.titre);
    settings.aid = options.aide;
    settings.boxes = options.cases;
    settings.copiesPerPage = options.exemplaires;
    settings.solution = options.solution && !options.solutionSeule;
    settings.paper = options.letter ? sheet::Paper::Letter : sheet::Paper::A4;
    return settings;
}

// Qt's own notes (a runtime folder not set, and the like) would mix with the tool's French
// messages on standard error; only its errors are worth the user's attention.
void printQtErrors(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "talvirance-cli : %s\n", message.toLocal8Bit().constData());
}

#ifndef _WIN32
// Descriptors left free for Qt and fontconfig, which open their plugins, configuration and
// font caches as the application starts (six in all were enough here): short of them Qt
// aborts, or writes a sheet without its fonts.
constexpr int kDescriptorsForQt = 16;

// Whether kDescriptorsForQt more files can be open at once, raising the soft limit towards
// the hard one when it is lower.
bool descriptorsForQt() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = std::min<rlim_t>(limit.rlim_max, limit.rlim_cur + 4 * kDescriptorsForQt);
        setrlimit(RLIMIT_NOFILE, &limit);
    }
    std::vector<int> opened;
    for (int i = 0; i < kDescriptorsForQt; ++i) {
        const int fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            break;
        opened.push_back(fd);
    }
    for (const int fd : opened)
        close(fd);
    return opened.size() == static_cast<std::size_t>(kDescriptorsForQt);
}
#endif

// The Qt application that the painting needs. No display is needed to write a PDF, so the
// platform is the offscreen one unless the caller chose another.
std::unique_ptr<QGuiApplication> startQt() {
    qInstallMessageHandler(printQtErrors);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "talvirance-cli";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

FicheOutcome refused(std::string reason) {
    FicheOutcome outcome;
    outcome.refusal = std::move(reason);
    return outcome;
}

FicheOutcome notWritten(std::string reason) {
    FicheOutcome outcome;
    outcome.writeError = std::move(reason);
    return outcome;
}

FicheOutcome badStages(std::string reason) {
    FicheOutcome outcome;
    outcome.badInput = std::move(reason);
    return outcome;
}

// The PDF writer's device over an OutputFile, which keeps a failed write for its commit().
class OutputFileDevice : public QIODevice {
public:
    explicit OutputFileDevice(OutputFile& file)
        : file_(file) {
        open(QIODevice::WriteOnly);
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        file_.write(std::string_view(data, static_cast<std::size_t>(size)));
        return size;
    }

private:
    OutputFile& file_;
};

// Writes the sheet of `stages`, coded and checked, to the output file of `options`.
FicheOutcome writeStages(const CodeTables& tables, const SheetOptions& options,
                         std::span<const sheet::SheetStage> stages) {
#ifndef _WIN32
    if (!descriptorsForQt())
        return notWritten(
            "trop peu de fichiers peuvent être ouverts à la fois pour dessiner la fiche (il "
            "en faut " +
            std::to_string(kDescriptorsForQt) +
            " de libres) : relancez avec une limite plus haute (ulimit -n)");
#endif
    const auto app = startQt();
    OutputFile file(options.output);
    if (const auto& error = file.openError())
        return notWritten(*error);
    const sheet::SheetPart part =
        options.solutionSeule ? sheet::SheetPart::Leader : sheet::SheetPart::Patrols;
    std::vector<QString> notes;
    OutputFileDevice device(file);
    if (const auto problem =
            sheet::writeSheetPdf(device, tables, stages, settingsOf(options), part, &notes))
        return refused(problem->toStdString());
    if (auto error = file.commit())
        return notWritten(std::move(*error));
    FicheOutcome written;
    for (const QString& note : notes)
        written.notes += note.toStdString() + "\n";
    return written;
}

} // namespace

FicheOutcome writeFiche(const CodeTables& tables, const FicheCommand& command,
                        std::string_view message) {
    // A message far too long is refused before it is coded, which would take memory in
    // proportion.
    if (const auto tooLong = sheet::refusalBeforeCoding(message))
        return refused(tooLong->toStdString());
    if (command.picture) {
        const sheet::SheetStage stage{
            sheet::pictureMessage(tables, *command.picture, std::string(message)), {}};
        return writeStages(tables, command.sheet, std::span(&stage, 1));
    }
    const CodeOptions& code = command.coding.code;
    const PipelineResult coded = Valider(tables, code, message);
    if (coded.refused())
        return refused(coded.refusal->message);
    const sheet::SheetStage stage{{code, std::string(message), coded.text}, {}};
    return writeStages(tables, command.sheet, std::span(&stage, 1));
}

FicheOutcome writeParcours(const CodeTables& tables, const ParcoursCommand& command,
                           std::string_view text) {
    const std::string name = command.etapes == "-" ? "l'entrée standard" : command.etapes;
    auto read = readParcours(text, name);
    if (const auto* error = std::get_if<ParcoursError>(&read))
        return badStages(error->message);
    std::vector<sheet::SheetStage> stages;
    for (const ParcoursStage& stage : std::get<std::vector<ParcoursStage>>(read)) {
        const std::string where = name + ", étape " + std::to_string(stages.size() + 1) +
                                  " (ligne " + std::to_string(stage.line) + ") : ";
        if (const auto tooLong = sheet::refusalBeforeCoding(stage.message))
            return refused(where + tooLong->toStdString());
        const PipelineResult coded =
            stage.picture ? PipelineResult{} : Valider(tables, stage.code, stage.message);
        if (coded.refused())
            return refused(where + coded.refusal->message);
        const sheet::SheetMessage message =
            stage.picture ? sheet::pictureMessage(tables, *stage.picture, stage.message)
                          : sheet::SheetMessage{stage.code, stage.message, coded.text};
        if (const auto refusal = sheet::refusalOfCoded(message))
            return refused(where + refusal->toStdString());
        stages.push_back({message, QString::fromStdString(stage.titre)});
    }
    return writeStages(tables, command.sheet, stages);
}

} // namespace talvirance::cli
