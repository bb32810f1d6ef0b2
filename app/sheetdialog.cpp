/*
 * Lets the user set up a printable game sheet, watch it in a preview, then print it or save it as
 * a PDF, with the leader's solution kept apart. The content comes from stages(): the relay when it
 * has stages, otherwise the coded message alone. A changed control leads to settingsChanged(),
 * whose request makes the preview call paintPreview(), which records problems and notes;
 * showState() then turns these into button states and text. print() and savePdf() read the
 * controls again rather than reuse the preview's pages. Choices are restored on opening and saved
 * by the destructor.
 */
#include "sheetdialog.h"

#include "dialogstyle.h"
#include "nocodedmessage.h"
#include "savefile.h"
#include "sheet/aid.h"
#include "sheet/layout.h"
#include "sheet/leader.h"
#include "sheet/picturesheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QIODevice>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QSettings>
#include <algorithm>
#include <array>

namespace talvirance {
namespace {

constexpr double dialogWidth = 11400;
constexpr double dialogHeight = 9900;
constexpr double margin = 120;
constexpr double columnWidth = 3480;
constexpr double labelHeight = 255;
constexpr double controlHeight = 315;
constexpr double buttonHeight = 375;
// 120 + 3480 + 120 = 3720: the settings keep the left column and the preview takes the rest.
constexpr double previewLeft = margin + columnWidth + margin;

// The choices of "Exemplaires par page", in the list's order.
constexpr std::array copiesChoices{1, 2, 4};

// Where the settings are remembered.
namespace key {
// Stored choices are found again by these names, so renaming one loses what was saved under it.
const QString titre = QStringLiteral("fiche/titre");
const QString aide = QStringLiteral("fiche/aide");
const QString cases = QStringLiteral("fiche/cases");
const QString exemplaires = QStringLiteral("fiche/exemplaires");
const QString solution = QStringLiteral("fiche/solution");
const QString papier = QStringLiteral("fiche/papier");
} // namespace key

// Filling an empty combo box selects its first item, so a list made here starts at index 0.
QComboBox* addList(QWidget* dialog, const char* name, const QString& accessibleName,
                   const QStringList& items, const Twips& twips, double top) {
    auto* list = new QComboBox(dialog);
    list->addItems(items);
    nameAndPlace(list, name, accessibleName, twips, {margin, top, columnWidth, controlHeight});
    return list;
}

QLabel* addCaption(QWidget* dialog, const char* name, const QString& caption, const Twips& twips,
                   double top) {
    return addCaptioned<QLabel>(dialog, name, caption, twips,
                                {margin, top, columnWidth, labelHeight});
}

} // namespace

// The order of the steps matters. The settings are built and loaded first, the preview is
// connected before it is shown, and showStages() and showState() come last because they use the
// controls made by the earlier steps. The callback given to updating_ reads PctApercu_ only when
// it runs, so it can be set up before the preview exists.
DialogFiche::DialogFiche(const CodeTables& tables, std::optional<sheet::SheetMessage> message,
                         std::vector<sheet::SheetStage>& relay, DocumentDialogs& documents,
                         MessageBoxes& boxes, const Twips& twips, QWidget* owner)
    : QDialog(owner)
    , tables_(tables)
    , message_(std::move(message))
    , relay_(relay)
    , documents_(documents)
    , boxes_(boxes)
    , updating_([this] { PctApercu_->updatePreview(); }) {
    styleToolDialog(this, QStringLiteral("Fiche de jeu à imprimer"), twips, dialogWidth,
                    dialogHeight);
    buildSettings(twips);

    // The bottom row is placed from the right edge: 1515 is left for the close button, so the PDF
    // button starts at 11400 - 120 - 1515 - 120 - 2280 = 7365 and the print button at 5730.
    const double buttonsTop = dialogHeight - margin - buttonHeight;
    const double pdfWidth = 2280;
    const double pdfLeft = dialogWidth - margin - 1515 - margin - pdfWidth;
    CmdImprimer_ =
        addCaptioned<QPushButton>(this, "CmdImprimer", QStringLiteral("Imprimer..."), twips,
                                  {pdfLeft - margin - 1515, buttonsTop, 1515, buttonHeight});
    CmdPdf_ = addCaptioned<QPushButton>(this, "CmdPdf", QStringLiteral("Enregistrer en PDF..."),
                                        twips, {pdfLeft, buttonsTop, pdfWidth, buttonHeight});
    addCloseButton(this, twips, dialogWidth, dialogHeight)->setFocus();
    connect(CmdImprimer_, &QPushButton::clicked, this,
            [this] { print(sheet::SheetPart::Patrols); });
    connect(CmdPdf_, &QPushButton::clicked, this, [this] { savePdf(sheet::SheetPart::Patrols); });
    // The leader's page apart, so that it is never among the copies handed out.
    CmdImprimerSolution_ = addCaptioned<QPushButton>(
        this, "CmdImprimerSolution", QStringLiteral("Imprimer la solution..."), twips,
        {margin, 5430, columnWidth, buttonHeight});
    // This second button starts at 5925 and ends at 6300, just above the relay's caption at 6450.
    CmdPdfSolution_ = addCaptioned<QPushButton>(
        this, "CmdPdfSolution", QStringLiteral("Enregistrer la solution en PDF..."), twips,
        {margin, 5430 + buttonHeight + margin, columnWidth, buttonHeight});
    connect(CmdImprimerSolution_, &QPushButton::clicked, this,
            [this] { print(sheet::SheetPart::Leader); });
    connect(CmdPdfSolution_, &QPushButton::clicked, this,
            [this] { savePdf(sheet::SheetPart::Leader); });

    // The preview draws on a printer of its own, as the real one would be drawn on.
    previewPrinter_.setFullPage(true);
    PctApercu_ = new QPrintPreviewWidget(&previewPrinter_, this);
    nameAndPlace(
        PctApercu_, "PctApercu", QStringLiteral("Aperçu de la fiche"), twips,
        {previewLeft, margin, dialogWidth - previewLeft - margin, buttonsTop - 2 * margin});
    PctApercu_->setViewMode(QPrintPreviewWidget::SinglePageView);
    PctApercu_->setZoomMode(QPrintPreviewWidget::FitInView);
    connect(PctApercu_, &QPrintPreviewWidget::paintRequested, this, &DialogFiche::paintPreview);
    // Raised once the pages are counted, after the painting.
    connect(PctApercu_, &QPrintPreviewWidget::previewChanged, this, &DialogFiche::showState);
    buildRelay(twips);
    // Showing the preview for the first time makes it paint, so its two signals had to be
    // connected before this line. With nothing to print it stays hidden.
    PctApercu_->setVisible(hasSheet());
    showStages();
    showState();
}

void DialogFiche::buildRelay(const Twips& twips) {
    QLabel* LblEtapes =
        addCaption(this, "LblEtapes", QStringLiteral("Étapes d'un parcours :"), twips, 6450);
    LstEtapes_ = new QListWidget(this);
    LblEtapes->setBuddy(LstEtapes_);
    nameAndPlace(LstEtapes_, "LstEtapes", QStringLiteral("Étapes d'un parcours"), twips,
                 {margin, 6705, columnWidth, 1500});
    // (3480 - 120) / 2 = 1680: the second button starts at 1920 and ends at 3600, level with the
    // right edge of the column.
    const double half = (columnWidth - margin) / 2;
    CmdAjouterEtape_ =
        addCaptioned<QPushButton>(this, "CmdAjouterEtape", QStringLiteral("Ajouter ce message"),
                                  twips, {margin, 8325, half, buttonHeight});
    CmdRetirerEtape_ =
        addCaptioned<QPushButton>(this, "CmdRetirerEtape", QStringLiteral("Retirer l'étape"), twips,
                                  {margin + half + margin, 8325, half, buttonHeight});
    connect(CmdAjouterEtape_, &QPushButton::clicked, this, &DialogFiche::addStage);
    connect(CmdRetirerEtape_, &QPushButton::clicked, this, &DialogFiche::removeStage);
    // The row is -1 when no stage is current, as after showStages() has cleared the list.
    connect(LstEtapes_, &QListWidget::currentRowChanged, this,
            [this](int row) { CmdRetirerEtape_->setEnabled(row >= 0); });
}

// A relay with stages takes the place of the coded message. From then on the choice in LstDessin_
// no longer changes the sheet, only the stage that addStage() would add next. The lone message
// becomes a stage without a title of its own; with neither, the result is empty.
std::vector<sheet::SheetStage> DialogFiche::stages() const {
    if (!relay_.empty())
        return relay_;
    if (message_)
        return {sheet::SheetStage{onSheet(), {}}};
    return {};
}

// Maps the index of LstDessin_ to a picture code. Index 0 is the message as it was coded and gives
// nothing; index 2 gives drawn[1], the semaphore. The array must therefore keep the order of the
// items added in buildSettings(), shifted by one.
std::optional<PictureCode> DialogFiche::drawnIn() const {
    constexpr std::array drawn{PictureCode::Parc, PictureCode::Semaphore, PictureCode::Braille};
    const int choice = LstDessin_->currentIndex();
    if (!message_ || choice < 1 || choice > static_cast<int>(drawn.size()))
        return std::nullopt;
    return drawn[static_cast<std::size_t>(choice - 1)];
}

// The last coded message, or the message it coded drawn in the picture code chosen.
sheet::SheetMessage DialogFiche::onSheet() const {
    // message_ must hold a value here, even when no picture code is chosen. stages() and
    // aidOfSheet() test it first, and addStage() depends on a button that showStages() enables
    // only when there is a message.
    const auto code = drawnIn();
    return code ? sheet::pictureMessage(tables_, *code, message_->message) : *message_;
}

QString DialogFiche::aidOfSheet() const {
    return relay_.empty() && message_ ? sheet::messageAidName(onSheet())
                                      : QStringLiteral("Celle du code de chaque étape");
}

bool DialogFiche::hasSheet() const {
    return message_ || !relay_.empty();
}

// The coded message as the next stage, with the title now in the box as its own.
void DialogFiche::addStage() {
    // The stage is stored as it stands now: a later change of title or drawing does not reach the
    // stages already added.
    relay_.push_back({onSheet(), TxtTitre_->text().trimmed()});
    showStages();
    // showStages() has just cleared the selection. Selecting the new last row raises
    // currentRowChanged, which enables the removal button.
    LstEtapes_->setCurrentRow(LstEtapes_->count() - 1);
    settingsChanged();
}

void DialogFiche::removeStage() {
    // A row of the list is also an index into relay_, because showStages() adds one line per stage
    // in the same order. The test keeps erase() within the vector when no row is current.
    const int row = LstEtapes_->currentRow();
    if (row < 0 || row >= static_cast<int>(relay_.size()))
        return;
    relay_.erase(relay_.begin() + row);
    showStages();
    PctApercu_->setVisible(hasSheet());
    settingsChanged();
}

// Each stage as its number, code and the start of its message.
void DialogFiche::showStages() {
    // The list is rebuilt whole from relay_, so its numbers stay consecutive after a removal.
    // Clearing it leaves no current row, so callers that want a selection must set it afterwards.
    LstEtapes_->clear();
    for (std::size_t i = 0; i < relay_.size(); ++i) {
        const sheet::SheetStage& stage = relay_[i];
        // simplified() turns line breaks into spaces, which keeps a stage on one line. A message
        // of 41 characters or more is cut to its first 40 and an ellipsis.
        QString start = QString::fromStdString(stage.message.message).simplified();
        if (start.size() > 40)
            start = start.left(40) + QStringLiteral("…");
        QString line =
            QStringLiteral("%1. %2").arg(i + 1).arg(sheet::messageCodeDescription(stage.message));
        // The title and the message are joined with + and not passed through arg(), so a "%1"
        // typed in either is shown as it is.
        if (!stage.title.isEmpty())
            line += QStringLiteral(" (") + stage.title + QStringLiteral(")");
        LstEtapes_->addItem(line + QStringLiteral(" : ") + start);
    }
    // The first stage added changes the aid from that of one message to that of each stage's code.
    // Only the item's text is replaced, so the user's choice stays selected.
    if (LstAide_->count() > 1)
        LstAide_->setItemText(1, aidOfSheet());
    CmdAjouterEtape_->setEnabled(message_.has_value());
    CmdRetirerEtape_->setEnabled(LstEtapes_->currentRow() >= 0);
}

// Members are destroyed before QObject deletes the child widgets, so a preview left to its parent
// would outlive previewPrinter_. Deleting it by hand also takes it off the parent's list, so it is
// not deleted twice. saveSettings() reads the controls and needs them still alive.
DialogFiche::~DialogFiche() {
    // Once, as the dialog closes, rather than at each key typed in the title.
    saveSettings();
    // The preview widget must go before the printer it draws on.
    delete PctApercu_;
}

// Down to the paper list, a caption of 255 sits right on its control of 315 and 120 separates the
// groups. The title's caption is at 120, its box at 375 and the next caption at 375 + 315 + 120 =
// 810. A new control means moving those below it.
void DialogFiche::buildSettings(const Twips& twips) {
    QLabel* LblTitre = addCaption(this, "LblTitre", QStringLiteral("Titre :"), twips, margin);
    TxtTitre_ = new QLineEdit(this);
    LblTitre->setBuddy(TxtTitre_);
    nameAndPlace(TxtTitre_, "TxtTitre", QStringLiteral("Titre"), twips,
                 {margin, 375, columnWidth, controlHeight});
    TxtTitre_->setPlaceholderText(QStringLiteral("Message pour la patrouille des Castors"));
    TxtTitre_->setMaxLength(sheet::kMaxTitleLength);

    QLabel* LblDessin =
        addCaption(this, "LblDessin", QStringLiteral("Message sur la fiche :"), twips, 810);
    LstDessin_ = addList(
        this, "LstDessin", QStringLiteral("Message sur la fiche"),
        {QStringLiteral("Le dernier message codé"), QStringLiteral("Dessiné en parc à cochons"),
         QStringLiteral("Dessiné en sémaphore"), QStringLiteral("Dessiné en braille")},
        twips, 1065);
    LblDessin->setBuddy(LstDessin_);
    LstDessin_->setEnabled(message_.has_value());

    QLabel* LblAide =
        addCaption(this, "LblAide", QStringLiteral("Aide sous le message :"), twips, 1500);
    // Index 0 is no aid and index 1 the aid of the sheet. The second item is added only if there
    // is something to print when the dialog opens, which is why other methods check count() > 1
    // before they use it.
    QStringList aids{QStringLiteral("Aucune")};
    if (hasSheet())
        aids << aidOfSheet();
    LstAide_ = addList(this, "LstAide", QStringLiteral("Aide sous le message"), aids, twips, 1755);
    LblAide->setBuddy(LstAide_);

    OptCases_ = addCaptioned<QCheckBox>(this, "OptCases", QStringLiteral("Cases à remplir"), twips,
                                        {margin, 2190, columnWidth, labelHeight});

    QLabel* LblExemplaires =
        addCaption(this, "LblExemplaires", QStringLiteral("Exemplaires par page :"), twips, 2565);
    QStringList copies;
    for (const int choice : copiesChoices)
        copies << QString::number(choice);
    LstExemplaires_ = addList(this, "LstExemplaires", QStringLiteral("Exemplaires par page"),
                              copies, twips, 2820);
    LblExemplaires->setBuddy(LstExemplaires_);

    OptSolution_ =
        addCaptioned<QCheckBox>(this, "OptSolution", QStringLiteral("Page de solution à la fin"),
                                twips, {margin, 3255, columnWidth, labelHeight});

    QLabel* LblPapier = addCaption(this, "LblPapier", QStringLiteral("Papier :"), twips, 3630);
    LstPapier_ = addList(this, "LstPapier", QStringLiteral("Papier"),
                         {QStringLiteral("A4"), QStringLiteral("Letter")}, twips, 3885);
    LblPapier->setBuddy(LstPapier_);

    LblEtat_ = addCaptioned<QLabel>(this, "LblEtat", QStringLiteral("État de la fiche"), twips,
                                    {margin, 4410, columnWidth, 900});
    LblEtat_->setWordWrap(true);
    LblEtat_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Stored values are put in before the signals below are connected. The other way round,
    // restoring them would request a repaint while the preview does not exist yet.
    loadSettings();
    connect(TxtTitre_, &QLineEdit::textChanged, this, &DialogFiche::settingsChanged);
    // LstDessin_ is not in this loop: its own handler must rename the aid before it asks for the
    // repaint.
    for (QComboBox* list : {LstAide_, LstExemplaires_, LstPapier_})
        connect(list, &QComboBox::currentIndexChanged, this, &DialogFiche::settingsChanged);
    // The aid offered is that of the message as it will be on the sheet.
    connect(LstDessin_, &QComboBox::currentIndexChanged, this, [this] {
        if (LstAide_->count() > 1)
            LstAide_->setItemText(1, aidOfSheet());
        settingsChanged();
    });
    for (QCheckBox* option : {OptCases_, OptSolution_})
        connect(option, &QCheckBox::toggled, this, &DialogFiche::settingsChanged);
}

// Reads the controls afresh at each call, so the preview, the printing and the saving see the
// current choices. The title is kept as typed; print() and addStage() trim it themselves.
sheet::SheetSettings DialogFiche::settings() const {
    sheet::SheetSettings settings;
    settings.title = TxtTitre_->text();
    settings.aid = LstAide_->currentIndex() == 1;
    settings.boxes = OptCases_->isChecked();
    // A combo box with no selection has index -1, which max() turns into the first choice. Index 2
    // gives 4 copies.
    settings.copiesPerPage = copiesChoices[std::max(0, LstExemplaires_->currentIndex())];
    settings.solution = OptSolution_->isChecked();
    settings.paper = LstPapier_->currentIndex() == 1 ? sheet::Paper::Letter : sheet::Paper::A4;
    return settings;
}

// Values never stored fall back to an empty title, no options, one copy and A4. The choice of
// drawing is not among them, so the dialog opens on the message as it was coded.
void DialogFiche::loadSettings() {
    const QSettings stored;
    TxtTitre_->setText(stored.value(key::titre).toString());
    // The aid is remembered as wanted or not: each code then shows its own.
    LstAide_->setCurrentIndex(stored.value(key::aide, false).toBool() && LstAide_->count() > 1);
    OptCases_->setChecked(stored.value(key::cases, false).toBool());
    // The number of copies is stored, not its index: 4 is found at index 2. An absent or
    // unreadable value becomes 0, which is not a choice, and so selects index 0, one copy.
    const auto copies = std::ranges::find(copiesChoices, stored.value(key::exemplaires).toInt());
    LstExemplaires_->setCurrentIndex(
        copies == copiesChoices.end() ? 0 : static_cast<int>(copies - copiesChoices.begin()));
    OptSolution_->setChecked(stored.value(key::solution, false).toBool());
    // The comparison serves as the index: "letter" gives 1, and another or absent value gives 0,
    // A4.
    LstPapier_->setCurrentIndex(stored.value(key::papier).toString() == QStringLiteral("letter"));
}

void DialogFiche::saveSettings() const {
    const sheet::SheetSettings current = settings();
    QSettings stored;
    stored.setValue(key::titre, current.title);
    // When the list offers no aid, the user had no say in it, and saving would replace the
    // remembered wish with false.
    if (LstAide_->count() > 1)
        stored.setValue(key::aide, current.aid);
    stored.setValue(key::cases, current.boxes);
    stored.setValue(key::exemplaires, current.copiesPerPage);
    stored.setValue(key::solution, current.solution);
    stored.setValue(key::papier, current.paper == sheet::Paper::Letter ? QStringLiteral("letter")
                                                                       : QStringLiteral("a4"));
}

void DialogFiche::settingsChanged() {
    if (hasSheet())
        updating_.request();
}

// Runs when the preview widget wants its pages, on the printer it passes. The results stay in
// problem_, notes_ and leaderProblem_ until showState() reads them, once the widget has counted
// the pages.
void DialogFiche::paintPreview(QPrinter* printer) {
    const sheet::SheetSettings current = settings();
    const std::vector<sheet::SheetStage> sheetStages = stages();
    problem_ = sheet::paintSheet(*printer, tables_, sheetStages, current, sheet::SheetPart::Patrols,
                                 &notes_);
    // The leader's page is only laid out, not painted, to learn whether it can be made. Its
    // outcome is kept apart because one part may fail while the other can still be printed.
    leaderProblem_ = sheet::layOutSheet(tables_, sheetStages, current,
                                        sheet::DeviceMetrics(*printer), sheet::SheetPart::Leader)
                         .problem;
}

void DialogFiche::showState() {
    // An empty problem_ is not enough to allow printing: it is also empty when there is no content
    // and nothing has been painted.
    const bool printable = hasSheet() && !problem_;
    CmdImprimer_->setEnabled(printable);
    CmdPdf_->setEnabled(printable);
    CmdImprimerSolution_->setEnabled(hasSheet() && !leaderProblem_);
    CmdPdfSolution_->setEnabled(hasSheet() && !leaderProblem_);
    if (!hasSheet()) {
        LblEtat_->setText(noCodedMessage());
    } else if (problem_) {
        LblEtat_->setText(*problem_);
    } else {
        const int pages = PctApercu_->pageCount();
        const QString sheet = pages > 1 ? QStringLiteral("la fiche a %1 pages.").arg(pages)
                                        : QStringLiteral("la fiche tient sur une page.");
        // One message gives "La fiche a 2 pages.", with its first letter raised. A relay of three
        // stages gives "Parcours de 3 étapes : la fiche a 2 pages.", where the sentence follows a
        // colon and keeps its small letter.
        QStringList state{relay_.empty()
                              ? sheet.front().toUpper() + sheet.mid(1)
                              : QStringLiteral("Parcours de %1 étape%2 : %3")
                                    .arg(relay_.size())
                                    .arg(relay_.size() > 1 ? QStringLiteral("s") : QString())
                                    .arg(sheet)};
        for (const QString& note : notes_)
            state << note;
        LblEtat_->setText(state.join(u' '));
    }
}

// Lays the sheet out twice: first to count the pages for the printer's dialog, then in
// paintSheet() on the printer as that dialog left it.
void DialogFiche::print(sheet::SheetPart part) {
    const sheet::SheetSettings current = settings();
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    // The paper must be set before DeviceMetrics measures the printer below, or the pages would be
    // counted for another size.
    printer.setPageLayout(sheet::pageLayout(current.paper));
    printer.setDocName(part == sheet::SheetPart::Leader
                           ? QStringLiteral("Solution ") + current.title.trimmed()
                           : current.title.trimmed());
    // The print dialog offers the sheet's own pages, from 1 to the last.
    const auto pages =
        sheet::layOutSheet(tables_, stages(), current, sheet::DeviceMetrics(printer), part)
            .pages.size();
    // A layout that gives no pages has no valid range. The 0 passed on to setUpPrinter() then sets
    // no limits either.
    if (pages > 0)
        printer.setFromTo(1, static_cast<int>(pages));
    // False means that the user cancelled, so nothing is printed and no message is shown.
    if (!documents_.setUpPrinter(this, printer, static_cast<int>(pages)))
        return;
    // The sheet was laid out for the paper of the settings: it keeps it on any printer. Only
    // the pages of the range chosen in the printer's dialog are printed.
    if (const auto problem = sheet::paintSheet(printer, tables_, stages(), current, part))
        boxes_.showError(this, *problem, MessageIcon::Exclamation);
}

void DialogFiche::savePdf(sheet::SheetPart part) {
    const bool leader = part == sheet::SheetPart::Leader;
    const QString path = documents_.saveFileName(
        this,
        leader ? QStringLiteral("Enregistrer la solution en PDF")
               : QStringLiteral("Enregistrer la fiche en PDF"),
        leader ? QStringLiteral("solution.pdf") : QStringLiteral("fiche.pdf"),
        QStringLiteral("Documents PDF (*.pdf)"));
    // An empty path is how the file dialog reports that it was cancelled.
    if (path.isEmpty())
        return;
    const sheet::SheetSettings current = settings();
    // writeSheetPdf() gives something only when it fails, while saveFile() expects true for
    // success, hence the negation. The detail of a failure is not passed on: the box below shows
    // the error that saveFile() returns.
    const auto error = saveFile(path, [&](QIODevice& file) {
        return !sheet::writeSheetPdf(file, tables_, stages(), current, part);
    });
    if (error)
        boxes_.showError(this, *error, MessageIcon::Exclamation);
}

} // namespace talvirance
