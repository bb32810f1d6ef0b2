// Qt's own texts in French, and the quiet fallback to English without the translations.
#include "app/qttranslations.h"
#include "app/textbox.h"

#include <QAction>
#include <QCoreApplication>
#include <QDate>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QTemporaryDir>
#include <QTranslator>
#include <gtest/gtest.h>
#include <memory>

namespace talvirance {
namespace {

// The captions of the text box's right-click menu, without their shortcuts.
QStringList contextMenuCaptions() {
    // The menu is built during the call, so its captions are in the language of the translators
    // installed at that moment.
    TextBox box;
    box.setText(QStringLiteral("message"));
    // createStandardContextMenu() hands the menu over to the caller, who must delete it.
    const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList captions;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            captions << action->text().section(QLatin1Char('\t'), 0, 0);
    return captions;
}

// A Qt message handler is a plain function pointer and cannot capture, so what it records goes
// into a global; the test clears it first.
QStringList messages;

void recordMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
    messages << message;
}

TEST(QtTranslations, TheTextBoxesMenuIsInFrench) {
    QTranslator* translator = installQtTranslations();
    ASSERT_NE(translator, nullptr)
        << "qtbase_fr.qm in none of "
        << qtTranslationFolders().join(QLatin1String(", ")).toStdString();
    EXPECT_EQ(contextMenuCaptions(),
              (QStringList{QStringLiteral("&Annuler"), QStringLiteral("&Rétablir"),
                           QStringLiteral("Co&uper"), QStringLiteral("Cop&ier"),
                           QStringLiteral("Co&ller"), QStringLiteral("Supprimer"),
                           QStringLiteral("Tout sélectionner")}));
    // The caller owns the translator. Left installed, it would keep later tests of the same
    // process in French, and the English fallback could not be seen.
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

// Under another system language (the tests run under C.UTF-8), Qt's file dialogs must still
// show French dates, sizes and kinds of files.
TEST(QtTranslations, QtsDialogsSpeakFrenchWhateverTheSystemsLanguage) {
    QTemporaryDir folder;
    setFrenchLocale();
    QTranslator* qt = installQtTranslations();
    QTranslator* missing = installMissingQtTranslations();
    EXPECT_EQ(QLocale().toString(QDate(2027, 1, 4), QStringLiteral("d MMM yyyy")),
              QStringLiteral("4 janv. 2027"));
    EXPECT_EQ(QLocale().formattedDataSize(3 * 1024 * 1024), QStringLiteral("3,00 Mio"));
    EXPECT_EQ(QLocale().formattedDataSize(12), QStringLiteral("12 octets"));
#ifndef Q_OS_WIN
    // On Windows the kinds of files are the system's own words, in its language.
    EXPECT_EQ(QFileIconProvider().type(QFileInfo(folder.path())), QStringLiteral("Dossier"));
#endif
    EXPECT_EQ(QCoreApplication::translate("QFileSystemModel", "Date Modified"),
              QStringLiteral("Dernière modification"));
    for (QTranslator* translator : {missing, qt}) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    QLocale::setDefault(QLocale::system());
}

TEST(QtTranslations, WithoutThemQtStaysInEnglishAndSaysNothing) {
    const QTemporaryDir empty;
    messages.clear();
    // The handler is in place only around the call under test, so messages from the menu built
    // later do not count.
    const QtMessageHandler previous = qInstallMessageHandler(recordMessage);
    EXPECT_EQ(installQtTranslations({empty.path()}), nullptr);
    qInstallMessageHandler(previous);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1String("; ")).toStdString();
    EXPECT_TRUE(contextMenuCaptions().contains(QStringLiteral("Select All")));
}

} // namespace
} // namespace talvirance
