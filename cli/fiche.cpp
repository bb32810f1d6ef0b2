#include "cli/fiche.h"

#include "engine/coding/pipelines.h"
#include "sheet/sheet.h"

#include <QGuiApplication>
#include <QSaveFile>
#include <cstdio>
#include <memory>

namespace talvirance::cli {
namespace {

std::string quoted(std::string_view text) {
    return "« " + std::string(text) + " »";
}

sheet::SheetSettings settingsOf(const FicheCommand& command) {
    sheet::SheetSettings settings;
    settings.title = QString::fromStdString(command.titre);
    settings.aid = command.aide;
    settings.boxes = command.cases;
    settings.copiesPerPage = command.exemplaires;
    settings.solution = command.solution;
    settings.paper = command.letter ? sheet::Paper::Letter : sheet::Paper::A4;
    return settings;
}

// Qt's own notes (a runtime folder not set, and the like) would mix with the tool's French
// messages on standard error; only its errors are worth the user's attention.
void printQtErrors(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "talvirance-cli : %s\n", message.toLocal8Bit().constData());
}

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

} // namespace

FicheOutcome writeFiche(const CodeTables& tables, const FicheCommand& command,
                        std::string_view message) {
    const CodeOptions& code = command.coding.code;
    const PipelineResult coded = Valider(tables, code, message);
    if (coded.refused())
        return {coded.refusal->message, std::nullopt};
    const auto app = startQt();
    const QString path = QString::fromStdString(command.output);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {std::nullopt, "le fichier " + quoted(command.output) +
                                  " ne peut pas être créé : vérifiez que le dossier existe et "
                                  "que vous avez le droit d'y écrire"};
    const sheet::SheetMessage sheetMessage{code, std::string(message), coded.text};
    if (const auto problem = sheet::writeSheetPdf(file, tables, sheetMessage, settingsOf(command)))
        return {problem->toStdString(), std::nullopt};
    if (!file.commit())
        return {std::nullopt, "le fichier " + quoted(command.output) +
                                  " n'a pas pu être écrit jusqu'au bout (disque plein ?) : rien "
                                  "n'a été enregistré"};
    return {};
}

} // namespace talvirance::cli
