/*
 * Fills the "Outils" menu and runs the tool behind each item: five open a dialog over the owner
 * window, the sixth writes the coded message to a file. The tools share what recordValidation()
 * keeps: the last press, refused or not, and separately the last press that coded. The loss report
 * follows the former, the game sheet and the listening tool the latter. What is on view now is
 * asked of the workspace when a tool starts. The picture code chosen in the sheet dialog goes back
 * into the report through drawnIn_, until the next press clears it.
 */
#include "toolsmenu.h"

#include "decodingdialog.h"
#include "engine/report/lossreport.h"
#include "engine/report/picturereport.h"
#include "linebreaks.h"
#include "listeningdialog.h"
#include "longwork.h"
#include "nocodedmessage.h"
#include "reportdialog.h"
#include "savefile.h"
#include "sheet/picturesheet.h"
#include "sheetdialog.h"
#include "shiftkeydialog.h"

#include <QAction>
#include <QIODevice>
#include <QMenu>
#include <QMenuBar>
#include <memory>
#include <utility>
#include <variant>

namespace talvirance {
namespace {

QAction* addItem(QMenu* menu, const char* name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

} // namespace

// `tables`, and the shift panel and long work inside `workspace`, are held by reference and must
// outlive this object, which `owner` deletes as its parent. `twips` and `services` are copied.
Outils::Outils(QMenuBar* bar, QWidget* owner, const CodeTables& tables, const Twips& twips,
               const PlatformServices& services, OutilsWorkspace workspace)
    : QObject(owner)
    , owner_(owner)
    , tables_(tables)
    , twips_(twips)
    , services_(services)
    , workspace_(std::move(workspace)) {
    QMenu* MnuOutils = bar->addMenu(QStringLiteral("Outils"));
    MnuOutils->setObjectName(QStringLiteral("MnuOutils"));
    connect(
        addItem(MnuOutils, "MnuDecoder", QStringLiteral("Décoder un message Morse ou binaire...")),
        &QAction::triggered, this, &Outils::openDecodage);
    connect(addItem(MnuOutils, "MnuTrouverCle", QStringLiteral("Trouver la clé d'un décalage...")),
            &QAction::triggered, this, &Outils::openCle);
    connect(addItem(MnuOutils, "MnuRapport", QStringLiteral("Ce que le code a changé...")),
            &QAction::triggered, this, &Outils::openRapport);
    connect(addItem(MnuOutils, "MnuFiche", QStringLiteral("Fiche de jeu à imprimer...")),
            &QAction::triggered, this, &Outils::openFiche);
    connect(addItem(MnuOutils, "MnuEnregistrer", QStringLiteral("Enregistrer le message codé...")),
            &QAction::triggered, this, &Outils::saveCodedMessage);
    connect(addItem(MnuOutils, "MnuEcouter", QStringLiteral("Écouter et voir le Morse...")),
            &QAction::triggered, this, &Outils::openEcoute);
}

// A refused press replaces lastValidation_ but leaves lastCoded_ at the earlier success. The order
// matters: lastValidation_ is filled before lastCoded_ copies it, and refused() is asked before
// the text is moved out of `result`.
void Outils::recordValidation(CodeOptions options, QString message, PipelineResult result) {
    lastValidation_ = Validation{std::move(options), std::move(message)};
    drawnIn_.reset();
    lastPressCoded_ = !result.refused();
    if (lastPressCoded_)
        lastCoded_ = Coded{*lastValidation_, std::move(result.text)};
}

void Outils::openDecodage() {
    const QString code = workspace_.codedMessage().value_or(QString());
    // A binary code was the last one asked for: what is on view is likely binary.
    const bool binaire =
        lastValidation_ && std::holds_alternative<BinaireOptions>(lastValidation_->options);
    DialogDecodage dialog(tables_, code, binaire, twips_, owner_);
    dialog.exec();
}

void Outils::openCle() {
    DialogCle dialog(tables_, workspace_.messACoder(), workspace_.shiftPanel,
                     workspace_.chooseShiftCode, twips_, owner_);
    dialog.exec();
}

void Outils::openRapport() {
    QString report = noCodedMessage();
    if (lastValidation_) {
        // The losses are worked out afresh from the recorded message, so edits made in the window
        // since the press do not show in the report.
        const std::string message = lastValidation_->message.toStdString();
        report = QString::fromStdString(
            lossReportText(reportLosses(tables_, lastValidation_->options, message)));
        // The sheet drew the message itself in a picture code, which has losses of its own.
        if (drawnIn_)
            report += QStringLiteral("\nSur la fiche de jeu, dessiné en %1 :\n")
                          .arg(sheet::pictureName(*drawnIn_).toLower()) +
                      QString::fromStdString(
                          lossReportText(reportPictureLosses(tables_, *drawnIn_, message)));
    }
    DialogRapport dialog(report, twips_, owner_);
    dialog.exec();
}

void Outils::openFiche() {
    std::optional<sheet::SheetMessage> coded;
    // Without a successful press `coded` stays empty, and the dialog opens all the same.
    if (lastCoded_)
        coded = sheet::SheetMessage{lastCoded_->press.options,
                                    lastCoded_->press.message.toStdString(), lastCoded_->text};
    DialogFiche dialog(tables_, std::move(coded), relay_, services_.documents,
                       services_.messageBoxes, twips_, owner_);
    dialog.exec();
    // After a refused press the sheet still offers the older coded message. If A was coded and
    // then B refused, the dialog draws A while the report is about B, so A's picture code must not
    // be noted against B.
    if (lastPressCoded_)
        drawnIn_ = dialog.drawnIn();
}

void Outils::openEcoute() {
    if (workspace_.work.busy())
        return;
    // The coded message when the last press coded Morse, with that press's look; otherwise
    // the message to encode, put into Morse with the Morse panel's options.
    const std::optional<QString> coded = workspace_.codedMessage();
    // `coded` is tested too because lastCoded_ outlives "Nouveau": with nothing on view, the
    // message to encode is used instead. Both uses below, std::get and *coded, rely on this test.
    const bool morseCoded =
        lastCoded_ && std::holds_alternative<MorseOptions>(lastCoded_->press.options) && coded;
    const MorseOptions look =
        morseCoded ? std::get<MorseOptions>(lastCoded_->press.options) : workspace_.morseOptions();
    const QString source = morseCoded ? *coded : workspace_.messACoder();
    const CodeTables& tables = tables_;
    // Runs in two steps: the outer function prepares the Morse, and the function it returns opens
    // the dialog. `source` and `look` are captured by value, so neither step depends on this
    // call's locals.
    workspace_.work.run(
        source.size(), [this, &tables, morseCoded, source, look]() -> std::function<void()> {
            QString code =
                morseCoded
                    ? source
                    : QString::fromStdString(ValiderMorse(tables, source.toStdString(), look).text);
            // std::function needs a copyable target, so the result is held through a shared
            // pointer. The dialog moves it out, which makes the returned function good for a
            // single run.
            auto morse = std::make_shared<MorseToPlay>(morseToPlay(tables, withLf(code), look));
            return [this, morse] {
                DialogEcoute dialog(tables_, std::move(*morse), services_.makeAudioOutput(),
                                    services_.makeAudioInput(), services_.documents,
                                    services_.messageBoxes, twips_, owner_);
                dialog.exec();
            };
        });
}

void Outils::saveCodedMessage() {
    const std::optional<QString> code = workspace_.codedMessage();
    if (!code) {
        services_.messageBoxes.showError(owner_, noCodedMessage(), MessageIcon::Information);
        return;
    }
    const QString path = services_.documents.saveFileName(
        owner_, QStringLiteral("Enregistrer le message codé"), QStringLiteral("message-codé.txt"),
        QStringLiteral("Textes (*.txt)"));
    // An empty path means no file was chosen, and nothing is written or reported.
    if (path.isEmpty())
        return;
    const QByteArray bytes = withPlatformLineBreaks(*code).toUtf8();
    // A short write counts as a failure, as does the -1 that write() returns on error, since both
    // differ from the full size.
    const auto error =
        saveFile(path, [&bytes](QIODevice& file) { return file.write(bytes) == bytes.size(); });
    if (error)
        services_.messageBoxes.showError(owner_, *error, MessageIcon::Exclamation);
}

} // namespace talvirance
