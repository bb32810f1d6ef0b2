// "Fiche de jeu à imprimer..." and "Enregistrer le message codé..." in the main window: the
// sheet of the last coded message with its settings remembered, the preview that follows
// them, printing and PDF through the (faked) system dialogs, and the coded message saved to
// a text file whole or not at all.
#include "app/platform.h"
#include "form1_testing.h"
#include "toolsmenu_testing.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace talvirance {
namespace {

using testing::child;
using testing::settle;
using testing::whileModal;

// The same sentence serves twice: as the status text of the sheet dialog and as the message box
// shown when there is no coded message to save. At namespace scope, it can be read in lambdas that
// capture nothing.
const QString placeholder = QStringLiteral("Aucun message codé n'a encore été généré");

// Drives the sheet from the main window as a user would: a test codes a message with a cmdValid
// button, works in the dialog inside openFiche, then reads what reached the fakes in
// `fake.documents` and `fake.boxes` or the files in `dir`. In these tests a button's index is one
// less than the number of its tab: tab 5 goes with cmdValid(4).
class FicheTest : public testing::Form1Test {
protected:
    FicheTest() {
        // The dialog remembers its settings between openings, so one test's title, copies or paper
        // would otherwise show up in the next test.
        QSettings().clear();
        window.show();
        // EXPECT and not ASSERT: GoogleTest's fatal assertions return from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // The menu item opens a modal dialog, so `trigger` does not return until it is closed;
    // whileModal runs `act` in the meantime. An ASSERT that fails inside `act` leaves only `act`,
    // and the test goes on after openFiche.
    void openFiche(const std::function<void(QDialog&)>& act) {
        whileModal([&] { item("MnuFiche")->trigger(); },
                   [&](QDialog& dialog) {
                       settle();
                       act(dialog);
                   });
    }

    // Static, like `contents`, so that the lambdas given to openFiche can call it without
    // capturing `this`.
    static QString state(const QDialog& dialog) { return child<QLabel>(dialog, "LblEtat")->text(); }

    // A file that cannot be opened reads as empty, which fails the checks on its content. The file
    // is opened without text mode, so CR LF reaches the caller as stored on disk.
    static QByteArray contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Each test has its own fixture and so its own folder, deleted with its files when the test
    // ends.
    QTemporaryDir dir;
};

TEST_F(FicheTest, BeforeAnyCodedMessageSaysSoAndOffersNothingToPrint) {
    openFiche([](QDialog& dialog) {
        EXPECT_EQ(state(dialog), placeholder);
        EXPECT_FALSE(child<QWidget>(dialog, "CmdImprimer")->isEnabled());
        EXPECT_FALSE(child<QWidget>(dialog, "CmdPdf")->isEnabled());
        EXPECT_FALSE(child<QWidget>(dialog, "PctApercu")->isVisible());
        // Only the first entry is there; the aid that belongs to a code takes index 1 once a
        // message has been coded.
        EXPECT_EQ(child<QComboBox>(dialog, "LstAide")->count(), 1);
    });

    // A refused press codes nothing either.
    tabCode->setTabSelected(5);
    enterMessage(QStringLiteral("Rendez-vous à 8 h"));
    cmdValid(4)->click();
    // The press was refused, so the sheet must still be in the state it had before any press.
    openFiche([](QDialog& dialog) { EXPECT_EQ(state(dialog), placeholder); });
}

// The first opening changes every setting that the second one reads back, each to something other
// than what the dialog started with, so that a setting that was not stored shows.
TEST_F(FicheTest, PreviewFollowsTheSettingsWhichAreRememberedBetweenOpenings) {
    enterMessage(QStringLiteral("Rendez-vous au chalet"));
    cmdValid(0)->click();
    openFiche([](QDialog& dialog) {
        auto* preview = child<QPrintPreviewWidget>(dialog, "PctApercu");
        EXPECT_TRUE(preview->isVisible());
        EXPECT_EQ(preview->pageCount(), 1);
        EXPECT_EQ(state(dialog), QStringLiteral("La fiche tient sur une page."));
        auto* aids = child<QComboBox>(dialog, "LstAide");
        ASSERT_EQ(aids->count(), 2);
        EXPECT_EQ(aids->itemText(1), QStringLiteral("Alphabet Morse"));

        child<QLineEdit>(dialog, "TxtTitre")->setText(QStringLiteral("Pour les Castors"));
        aids->setCurrentIndex(1);
        child<QCheckBox>(dialog, "OptCases")->setChecked(true);
        // Index 2 is four copies a page and, below, index 1 of the paper list is Letter: the
        // second opening checks both by their text.
        child<QComboBox>(dialog, "LstExemplaires")->setCurrentIndex(2);
        child<QCheckBox>(dialog, "OptSolution")->setChecked(true);
        child<QComboBox>(dialog, "LstPapier")->setCurrentIndex(1);
        settle();
        EXPECT_GT(preview->pageCount(), 1) << "the solution page at least";
        // Four copies with boxes and aid: written smaller, which the dialog says.
        EXPECT_TRUE(
            state(dialog).startsWith(QStringLiteral("La fiche a %1 pages. Exemplaires écrits en ")
                                         .arg(preview->pageCount())))
            << state(dialog).toStdString();
        // Only the two ends of the sentence are compared: the point size between them depends on
        // how the text was laid out.
        EXPECT_TRUE(state(dialog).endsWith(
            QStringLiteral(" points (16 d'ordinaire) pour tenir chacun sur un quart de page.")));
    });

    // Another code: the aid wanted is that code's own.
    tabCode->setTabSelected(5);
    cmdValid(4)->click();
    openFiche([](QDialog& dialog) {
        EXPECT_EQ(child<QLineEdit>(dialog, "TxtTitre")->text(), QStringLiteral("Pour les Castors"));
        auto* aids = child<QComboBox>(dialog, "LstAide");
        // What is remembered is the choice of the code's own aid, not its name: "Alphabet Morse"
        // was chosen, and the binary code offers its own chart in that place.
        EXPECT_EQ(aids->currentText(), QStringLiteral("Rangs des lettres en binaire"));
        EXPECT_TRUE(child<QCheckBox>(dialog, "OptCases")->isChecked());
        EXPECT_EQ(child<QComboBox>(dialog, "LstExemplaires")->currentText(), QStringLiteral("4"));
        EXPECT_TRUE(child<QCheckBox>(dialog, "OptSolution")->isChecked());
        EXPECT_EQ(child<QComboBox>(dialog, "LstPapier")->currentText(), QStringLiteral("Letter"));
    });
}

TEST_F(FicheTest, ACopyTooLargeForItsPartOfThePageIsRefusedWithTheCopiesThatFit) {
    QString message;
    // The sentence is 50 characters long, so 40 rounds give exactly 2000.
    while (message.size() < 2000)
        message += QStringLiteral("Rendez-vous demain au vieux chene avec une lampe. ");
    QGuiApplication::clipboard()->setText(message);
    item("MnuColler")->trigger();
    cmdValid(0)->click();
    openFiche([](QDialog& dialog) {
        // With the settings the dialog starts with, the same message can be printed; the refusal
        // below comes from the boxes and the four copies.
        EXPECT_TRUE(child<QWidget>(dialog, "CmdPdf")->isEnabled());
        child<QCheckBox>(dialog, "OptCases")->setChecked(true);
        child<QComboBox>(dialog, "LstExemplaires")->setCurrentIndex(2);
        settle();
        EXPECT_EQ(state(dialog),
                  QStringLiteral("Le message ne tient pas en entier sur un quart de page, même "
                                 "écrit en 9 points : choisissez 1 exemplaire par page."));
        // Both ways out are closed together, so a sheet with its message cut short can be neither
        // printed nor saved.
        EXPECT_FALSE(child<QWidget>(dialog, "CmdImprimer")->isEnabled());
        EXPECT_FALSE(child<QWidget>(dialog, "CmdPdf")->isEnabled());
        // The leader's page does not depend on the copies.
        EXPECT_TRUE(child<QWidget>(dialog, "CmdImprimerSolution")->isEnabled());
        EXPECT_TRUE(child<QWidget>(dialog, "CmdPdfSolution")->isEnabled());

        // Only the number of copies goes back. The boxes stay checked, which shows that one copy
        // may run over several pages where a quarter of a page may not.
        child<QComboBox>(dialog, "LstExemplaires")->setCurrentIndex(0);
        settle();
        EXPECT_TRUE(state(dialog).startsWith(QStringLiteral("La fiche a ")))
            << state(dialog).toStdString();
        EXPECT_TRUE(child<QWidget>(dialog, "CmdPdf")->isEnabled());
    });
}

// The text poppler reads from a PDF file; empty without poppler.
QString pdfText(const QString& path) {
    // The "-" makes pdftotext write to its standard output. If it cannot start or takes more than
    // 30 seconds, the result is empty. An empty text also passes a check that something is absent,
    // so callers need a check that something is present as well.
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    return process.waitForFinished(30000) ? QString::fromUtf8(process.readAllStandardOutput())
                                          : QString();
}

TEST_F(FicheTest, PrintsAndSavesTheSolutionApartAndThePagesChosen) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext missing: install poppler-utils";
    QString message;
    // 28 characters a round: 108 rounds give 3024, enough for the sheet to have the second page
    // that is printed alone below.
    while (message.size() < 3000)
        message += QStringLiteral("Rendez-vous au vieux chene. ");
    QGuiApplication::clipboard()->setText(message);
    item("MnuColler")->trigger();
    cmdValid(0)->click();
    const QString solution = dir.filePath(QStringLiteral("solution.pdf"));
    const QString printedSolution = dir.filePath(QStringLiteral("solution imprimée.pdf"));
    const QString page2 = dir.filePath(QStringLiteral("page 2.pdf"));
    QString offeredForSolution;
    openFiche([&](QDialog& dialog) {
        // The solution is left out of the sheet, yet its own two buttons must still give it.
        child<QCheckBox>(dialog, "OptSolution")->setChecked(false);
        settle();
        // The fakes answer at once during the click, so the file names have to be set before it.
        // `pageRange` is still empty here, which prints the whole solution.
        fake.documents.fileName = solution;
        fake.documents.printedTo = printedSolution;
        child<QAbstractButton>(dialog, "CmdPdfSolution")->click();
        child<QAbstractButton>(dialog, "CmdImprimerSolution")->click();
        // Each print dialog overwrites `offeredRange`, so the solution's range is copied before
        // the sheet is printed.
        offeredForSolution = fake.documents.offeredRange;
        fake.documents.printedTo = page2;
        fake.documents.pageRange = QStringLiteral("2");
        child<QAbstractButton>(dialog, "CmdImprimer")->click();
        const int pages = child<QPrintPreviewWidget>(dialog, "PctApercu")->pageCount();
        // The fake notes the range before it applies the page chosen, so this is what the program
        // offered and not the "2" set above.
        EXPECT_EQ(fake.documents.offeredRange, QStringLiteral("1-%1").arg(pages));
        EXPECT_EQ(fake.documents.offeredPageCount, pages);
    });
    EXPECT_TRUE(fake.boxes.shown.empty());
    // Printing adds no caption, so the last one comes from the PDF button of the solution.
    EXPECT_EQ(fake.documents.captions.back(), QStringLiteral("Enregistrer la solution en PDF"));
    for (const QString& path : {solution, printedSolution}) {
        const QString text = pdfText(path);
        EXPECT_TRUE(text.startsWith(QStringLiteral("Solution, pour le chef")))
            << text.toStdString();
        // In capitals although it was typed in small letters: Morse has no case, and the solution
        // shows what the code gives back.
        EXPECT_TRUE(text.contains(QStringLiteral("RENDEZ-VOUS AU VIEUX CHENE.")));
        EXPECT_FALSE(text.contains(QStringLiteral(".-.\\")));
    }
    // The print dialog offered the solution's own pages (pdftotext ends each with a form feed).
    EXPECT_EQ(offeredForSolution,
              QStringLiteral("1-%1").arg(pdfText(printedSolution).count(QLatin1Char('\f'))));
    const QString text = pdfText(page2);
    // The page number must follow a space or the start of the text: "2 / 9" matches, "12 / 14"
    // does not. The same pattern with 1 then shows that the first page was not printed.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("(^|\\s)2\\s*/\\s*\\d"))))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("(^|\\s)1\\s*/\\s*\\d"))));
    EXPECT_FALSE(text.contains(QStringLiteral("chef")));
}

TEST_F(FicheTest, PrintsAndSavesThePdfThroughTheSystemDialogs) {
    enterMessage(QStringLiteral("SOS"));
    cmdValid(0)->click();
    const QString pdf = dir.filePath(QStringLiteral("fiche.pdf"));
    const QString printed = dir.filePath(QStringLiteral("imprimée.pdf"));
    openFiche([&](QDialog& dialog) {
        // Given up in both dialogs: nothing happens.
        child<QAbstractButton>(dialog, "CmdPdf")->click();
        child<QAbstractButton>(dialog, "CmdImprimer")->click();
        // The fake counts the question before it declines, so 1 means that the print dialog was
        // opened and given up, not skipped.
        EXPECT_EQ(fake.documents.printers, 1);
        EXPECT_TRUE(dialog.isVisible());

        fake.documents.fileName = pdf;
        fake.documents.printedTo = printed;
        child<QAbstractButton>(dialog, "CmdPdf")->click();
        child<QAbstractButton>(dialog, "CmdImprimer")->click();
    });
    EXPECT_TRUE(fake.boxes.shown.empty());
    for (const QString& path : {pdf, printed}) {
        // Every PDF file starts with these bytes. The font's name is looked for in the raw file,
        // so this test needs no poppler.
        EXPECT_TRUE(contents(path).startsWith("%PDF-")) << path.toStdString();
        EXPECT_TRUE(contents(path).contains("DejaVuSansMono")) << path.toStdString();
    }

    // A folder that does not exist: a clear message and no file.
    fake.documents.fileName = dir.filePath(QStringLiteral("absent/fiche.pdf"));
    openFiche([](QDialog& dialog) { child<QAbstractButton>(dialog, "CmdPdf")->click(); });
    // ASSERT, because the lines below read the first box and there must be one.
    ASSERT_EQ(fake.boxes.shown.size(), 1u);
    EXPECT_TRUE(fake.boxes.shown[0].text.startsWith(QStringLiteral("Le fichier « ")));
    EXPECT_TRUE(fake.boxes.shown[0].text.contains(QStringLiteral("ne peut pas être créé")));
    EXPECT_FALSE(QFile::exists(fake.documents.fileName));
}

// The stages of a relay gathered over several openings, each coded message added in turn.
TEST_F(FicheTest, GathersTheStagesOfARelayFromOneOpeningToTheNext) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext missing: install poppler-utils";
    enterMessage(QStringLiteral("Au vieux chêne"));
    cmdValid(0)->click();
    openFiche([](QDialog& dialog) {
        auto* stages = child<QListWidget>(dialog, "LstEtapes");
        // Coding a message does not add it to the relay; only the button does.
        EXPECT_EQ(stages->count(), 0);
        EXPECT_FALSE(child<QWidget>(dialog, "CmdRetirerEtape")->isEnabled());
        child<QLineEdit>(dialog, "TxtTitre")->setText(QStringLiteral("Le chêne"));
        child<QAbstractButton>(dialog, "CmdAjouterEtape")->click();
        ASSERT_EQ(stages->count(), 1);
        // Number, code, title in brackets, then the message as typed and not as coded. Without a
        // title the brackets go too, as the second stage shows.
        EXPECT_EQ(stages->item(0)->text(), QStringLiteral("1. Morse (Le chêne) : Au vieux chêne"));
    });
    tabCode->setTabSelected(4);
    enterMessage(QStringLiteral("Le pont"));
    cmdValid(3)->click();
    const QString pdf = dir.filePath(QStringLiteral("parcours.pdf"));
    openFiche([&](QDialog& dialog) {
        auto* stages = child<QListWidget>(dialog, "LstEtapes");
        // The stage outlived the dialog that added it and the coding of another message.
        ASSERT_EQ(stages->count(), 1);
        // With a stage in the list the aid is no longer tied to the last code used, since stages
        // may differ in theirs.
        EXPECT_EQ(child<QComboBox>(dialog, "LstAide")->itemText(1),
                  QStringLiteral("Celle du code de chaque étape"));
        child<QLineEdit>(dialog, "TxtTitre")->clear();
        child<QAbstractButton>(dialog, "CmdAjouterEtape")->click();
        settle();
        EXPECT_EQ(stages->item(1)->text(), QStringLiteral("2. Texte renversé : Le pont"));
        EXPECT_EQ(state(dialog), QStringLiteral("Parcours de 2 étapes : la fiche a 2 pages."));
        // Saved while both stages are in the list; the removal below does not touch this file,
        // which is read after the dialog.
        fake.documents.fileName = pdf;
        child<QAbstractButton>(dialog, "CmdPdf")->click();

        // The button removes the current row, so one has to be selected first.
        stages->setCurrentRow(0);
        child<QAbstractButton>(dialog, "CmdRetirerEtape")->click();
        settle();
        ASSERT_EQ(stages->count(), 1);
        // The stage left moves up and is numbered again, from 2 to 1.
        EXPECT_EQ(stages->item(0)->text(), QStringLiteral("1. Texte renversé : Le pont"));
        EXPECT_EQ(state(dialog), QStringLiteral("Parcours de 1 étape : la fiche tient sur une "
                                                "page."));
    });
    EXPECT_TRUE(fake.boxes.shown.empty());
    const QString text = pdfText(pdf);
    const qsizetype first = text.indexOf(QStringLiteral("Étape 1 / 2"));
    EXPECT_GE(first, 0) << text.toStdString();
    // indexOf gives -1 for a text that is absent, so one comparison checks both that the title is
    // there and that it comes after the heading of its stage.
    EXPECT_GT(text.indexOf(QStringLiteral("Le chêne")), first);
    EXPECT_GT(text.indexOf(QStringLiteral("Étape 2 / 2")), first);
    // "Le pont" written backwards, as the second stage's code gives it.
    EXPECT_TRUE(text.contains(QStringLiteral("tnop eL")));
}

// "Ce que le code a changé..." also says what the picture code the sheet drew the message in
// lost, until the sheet goes back to the coded message or a new press codes another.
TEST_F(FicheTest, TheReportAddsWhatThePictureCodeOfTheSheetLost) {
    // Opens the report and copies its text out, since the dialog and its box are no longer there
    // to read once it closes.
    const auto report = [this] {
        QString shown;
        whileModal([&] { item("MnuRapport")->trigger(); },
                   [&](QDialog& dialog) { shown = testing::boxText(dialog, "TxtRapport"); });
        return shown;
    };
    // Opens the sheet only to choose the drawing. The report is read after it has closed, so the
    // choice has to last beyond the dialog.
    const auto drawIn = [this](int choice) {
        openFiche([&](QDialog& dialog) {
            child<QComboBox>(dialog, "LstDessin")->setCurrentIndex(choice);
        });
    };
    enterMessage(QStringLiteral("Camp « ici »"));
    cmdValid(0)->click();
    // What the Morse code itself changed. The sheet's part must come after this text and leave it
    // as it is.
    const QString codeOnly = report();
    drawIn(3);
    EXPECT_EQ(report(), codeOnly + QStringLiteral("\nSur la fiche de jeu, dessiné en braille :\n"
                                                  "Signes remplacés : 1 × «\u2068«\u2069» → "
                                                  "«\u2068\"\u2069», 1 × «\u2068»\u2069» → "
                                                  "«\u2068\"\u2069»\n"));
    drawIn(0);
    EXPECT_EQ(report(), codeOnly);
    drawIn(1);
    EXPECT_TRUE(report().contains(QStringLiteral("dessiné en parc à cochons :")));
    // The sheet was last drawn with choice 1; a new press alone must take that part out of the
    // report.
    cmdValid(0)->click();
    EXPECT_EQ(report(), codeOnly);
}

// The message the last press coded, drawn in a picture code instead: its chart as the aid, its
// text read by the code on the leader's page, and a stage of a relay like any other.
TEST_F(FicheTest, DrawsTheMessageInAPictureCodeWithItsChart) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext missing: install poppler-utils";
    enterMessage(QStringLiteral("Le Camp, à 14 h"));
    cmdValid(0)->click();
    const QString pdf = dir.filePath(QStringLiteral("braille.pdf"));
    openFiche([&](QDialog& dialog) {
        auto* drawn = child<QComboBox>(dialog, "LstDessin");
        auto* aids = child<QComboBox>(dialog, "LstAide");
        EXPECT_EQ(drawn->currentIndex(), 0);
        EXPECT_EQ(aids->itemText(1), QStringLiteral("Alphabet Morse"));
        drawn->setCurrentIndex(3);
        // Read without settle(): the list of aids changes within setCurrentIndex itself, while the
        // status line is read only after settling.
        EXPECT_EQ(aids->itemText(1), QStringLiteral("Alphabet braille"));
        aids->setCurrentIndex(1);
        child<QCheckBox>(dialog, "OptSolution")->setChecked(true);
        settle();
        // One page for the patrols and one for the solution checked above.
        EXPECT_EQ(state(dialog), QStringLiteral("La fiche a 2 pages."));
        fake.documents.fileName = pdf;
        // Saved before the stage is added, so the PDF holds the single message and not a relay.
        child<QAbstractButton>(dialog, "CmdPdf")->click();
        child<QAbstractButton>(dialog, "CmdAjouterEtape")->click();
        EXPECT_EQ(child<QListWidget>(dialog, "LstEtapes")->item(0)->text(),
                  QStringLiteral("1. Braille : Le Camp, à 14 h"));
    });
    EXPECT_TRUE(fake.boxes.shown.empty());
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Alphabet braille"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("majuscule")));
    EXPECT_TRUE(text.contains(QStringLiteral("Code : Braille")));
    EXPECT_TRUE(text.contains(QStringLiteral("Le Camp, à 14 h")));
    // Drawn, not written: no Morse and no Braille characters in the patrols' page.
    const QString patrols = text.left(text.indexOf(QLatin1Char('\f')));
    // .-.. is L, the first letter of the message. Had the PDF no form feed, `left` would return
    // the whole text, and the solution's "Le Camp" would fail the next check.
    EXPECT_FALSE(patrols.contains(QStringLiteral(".-..")));
    EXPECT_FALSE(patrols.contains(QStringLiteral("Le Camp")));
}

TEST_F(FicheTest, SavesTheCodedMessageAsStoredWithThePlatformsLineBreaks) {
    // With nothing coded yet, the refusal comes before the file dialog, so no caption is recorded.
    item("MnuEnregistrer")->trigger();
    ASSERT_EQ(fake.boxes.shown.size(), 1u);
    EXPECT_EQ(fake.boxes.shown[0].text, placeholder);
    EXPECT_TRUE(fake.documents.captions.empty()) << "no file asked for";

    tabCode->setTabSelected(4);
    enterMessage(QStringLiteral("Été\nà la mer"));
    cmdValid(3)->click();
    // An edit of the coded message is what is saved.
    type(QStringLiteral(" ok"));
    const QString path = dir.filePath(QStringLiteral("message.txt"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // 47 bytes, against 18 for the new text with LF breaks: a file written over without being
    // emptied first would keep the old end.
    old.write("un ancien contenu bien plus long que le nouveau");
    old.close();
    fake.documents.fileName = path;
    item("MnuEnregistrer")->trigger();
    // Still the one box from the refusal at the start: a save that succeeds shows none.
    EXPECT_EQ(fake.boxes.shown.size(), 1u);
    EXPECT_EQ(fake.documents.captions.back(), QStringLiteral("Enregistrer le message codé"));
#ifdef Q_OS_WIN
    const QString lineBreak = QStringLiteral("\r\n");
#else
    const QString lineBreak = QStringLiteral("\n");
#endif
    // The whole message is reversed, its line break included: "Été", break, "à la mer" becomes
    // "rem al à", break, "étÉ". The typed " ok" follows as it is, since an edit is not coded
    // again.
    EXPECT_EQ(QString::fromUtf8(contents(path)),
              QStringLiteral("rem al à") + lineBreak + QStringLiteral("étÉ ok"));
    // Nothing else is left in the folder, such as a temporary file from the writing.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("message.txt")});

    fake.documents.fileName = dir.filePath(QStringLiteral("absent/message.txt"));
    item("MnuEnregistrer")->trigger();
    ASSERT_EQ(fake.boxes.shown.size(), 2u);
    EXPECT_TRUE(fake.boxes.shown[1].text.contains(QStringLiteral("ne peut pas être créé")));
    EXPECT_EQ(fake.boxes.shown[1].icon, MessageIcon::Exclamation);
}

// The system's print dialog lets the user choose pages of the document only, not up to 9999.
TEST(SystemPrintDialog, OffersTheDocumentsPagesOnly) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows' print dialog is the system's own, not a Qt window a test can read";
#endif
    QPrinter printer;
    std::vector<int> bounds;
    // The real services and not the fakes: the test is about the dialog that Qt itself builds,
    // here for a document of 7 pages.
    whileModal([&] { qtPlatformServices().documents.setUpPrinter(nullptr, printer, 7); },
               [&](QDialog& dialog) {
                   // Qt's own names for the boxes of the first and last page. If one is not found,
                   // `bounds` is too short and the comparison below fails.
                   for (const char* name : {"from", "to"})
                       if (const auto* box = dialog.findChild<QSpinBox*>(QLatin1String(name)))
                           bounds.insert(bounds.end(), {box->minimum(), box->maximum()});
               });
    // Lowest and highest value of "from", then of "to": each runs from 1 to the 7 pages given.
    EXPECT_EQ(bounds, (std::vector<int>{1, 7, 1, 7}));
}

} // namespace
} // namespace talvirance
