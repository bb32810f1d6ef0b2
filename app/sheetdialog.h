// The dialog "Fiche de jeu à imprimer..." of the "Outils" menu: the settings of a game sheet
// (remembered between openings), its live preview, and the sheet sent to a printer or saved
// as PDF, the leader's solution apart when wanted. It works on the message of the last press
// of "Valider >>" that coded one.
#pragma once

#include "coalescedwork.h"
#include "platform.h"
#include "sheet/sheet.h"
#include "twips.h"

#include <QDialog>
#include <QPrinter>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPrintPreviewWidget;
class QPushButton;

namespace talvirance {

class DialogFiche : public QDialog {
    Q_OBJECT
public:
    // Without `message`, no press has coded anything yet: the dialog says so and offers
    // nothing to print but the stages of `relay`. `relay` holds the stages of a relay game
    // gathered from one opening to the next; while it has some, they are the sheet.
    DialogFiche(const CodeTables& tables, std::optional<sheet::SheetMessage> message,
                std::vector<sheet::SheetStage>& relay, DocumentDialogs& documents,
                MessageBoxes& boxes, const Twips& twips, QWidget* owner);
    // Remembers the settings.
    ~DialogFiche() override;

    // The settings as the controls show them.
    sheet::SheetSettings settings() const;
    // The picture code "Message sur la fiche" draws the coded message in, if it draws it.
    std::optional<PictureCode> drawnIn() const;

private:
    void buildSettings(const Twips& twips);
    void buildRelay(const Twips& twips);
    // What the sheet holds: the relay's stages, or else the coded message.
    std::vector<sheet::SheetStage> stages() const;
    bool hasSheet() const;
    // The name of the aid the sheet would have: that of the message's code, or in a relay
    // each stage's own.
    QString aidOfSheet() const;
    // The message the sheet shows: the last coded one, or what it coded drawn in a picture
    // code, as "Message sur la fiche" says. Only with a coded message.
    sheet::SheetMessage onSheet() const;
    void addStage();
    void removeStage();
    void showStages();
    void loadSettings();
    void saveSettings() const;
    // After a change of the settings: the preview redrawn.
    void settingsChanged();
    void paintPreview(QPrinter* printer);
    void showState();
    // `part` of the sheet to a printer or to a PDF file, through the system's dialogs.
    void print(sheet::SheetPart part);
    void savePdf(sheet::SheetPart part);

    const CodeTables& tables_;
    std::optional<sheet::SheetMessage> message_;
    std::vector<sheet::SheetStage>& relay_;
    DocumentDialogs& documents_;
    MessageBoxes& boxes_;
    // Why the sheet, or the leader's page alone, cannot be made, from the last preview.
    std::optional<QString> problem_;
    std::optional<QString> leaderProblem_;
    // What the last preview had to say of the sheet made.
    std::vector<QString> notes_;

    QLineEdit* TxtTitre_;
    QComboBox* LstDessin_;
    QComboBox* LstAide_;
    QCheckBox* OptCases_;
    QComboBox* LstExemplaires_;
    QCheckBox* OptSolution_;
    QComboBox* LstPapier_;
    QLabel* LblEtat_;
    QPushButton* CmdImprimer_;
    QPushButton* CmdPdf_;
    QPushButton* CmdImprimerSolution_;
    QPushButton* CmdPdfSolution_;
    QListWidget* LstEtapes_;
    QPushButton* CmdAjouterEtape_;
    QPushButton* CmdRetirerEtape_;
    QPrinter previewPrinter_;
    QPrintPreviewWidget* PctApercu_;
    CoalescedWork updating_;
};

} // namespace talvirance
