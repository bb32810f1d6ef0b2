/*
 * Builds the "Outils" menu and opens a modal dialog for each of its entries. The texts on view are
 * fetched through the workspace callbacks at each opening, while recordValidation keeps the last
 * validated options and message for openDecodage and openRapport.
 */
#include "outils.h"

#include "dialogcle.h"
#include "dialogdecodage.h"
#include "dialograpport.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <utility>

namespace talvirance {
namespace {

// Also compared with the coded message in openDecodage, so it must match the window's placeholder
// character for character.
const QString noCodedMessage = QStringLiteral("Aucun message codé n'a encore été généré");

// Compared with options.index(), which counts from zero: 4 is the fifth alternative, and
// reordering the alternatives means changing it.
constexpr std::size_t binaryCode = 4;

QAction* addItem(QMenu* menu, const char* name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

} // namespace

Outils::Outils(QMenuBar* bar, QWidget* owner, const CodeTables& tables, const Twips& twips,
               OutilsWorkspace workspace)
    : QObject(owner)
    , owner_(owner)
    , tables_(tables)
    , twips_(twips)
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
}

void Outils::recordValidation(CodeOptions options, std::string message) {
    lastValidation_ = Validation{std::move(options), std::move(message)};
}

void Outils::openDecodage() {
    // The placeholder is not a code, so the dialog then starts with an empty text.
    QString code = workspace_.messCode();
    if (code == noCodedMessage)
        code.clear();
    // A binary code was the last one asked for: what is on view is likely binary.
    const bool binaire = lastValidation_ && lastValidation_->options.index() == binaryCode;
    DialogDecodage dialog(tables_, code, binaire, twips_, owner_);
    dialog.exec();
}

void Outils::openCle() {
    DialogCle dialog(tables_, workspace_.messACoder(), workspace_.shiftPanel,
                     workspace_.chooseShiftCode, twips_, owner_);
    dialog.exec();
}

void Outils::openRapport() {
    // The report is computed from the message recorded at validation, so later edits in the window
    // do not affect it. Before any validation the placeholder takes its place.
    const QString report = lastValidation_
                               ? QString::fromStdString(lossReportText(RapportPertes(
                                     tables_, lastValidation_->options, lastValidation_->message)))
                               : noCodedMessage;
    DialogRapport dialog(report, twips_, owner_);
    dialog.exec();
}

} // namespace talvirance
