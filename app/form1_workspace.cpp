// The message workspace of the main window: the two messages, the view that
// TxtCode shows, the commands of the "Edition" menu and "Nouveau", and the
// validation behind each "Valider >>".
#include "engine/codepipeline.h"
#include "form1.h"
#include "linebreaks.h"
#include "outils.h"
#include "shiftpanel.h"
#include "tabstrip/ctltab.h"
#include "textbox.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <string>

namespace talvirance {
namespace {

const QString noCodedMessage = QStringLiteral("Aucun message codé n'a encore été généré");

MessageIcon messageIcon(RefusalIcon icon) {
    return icon == RefusalIcon::Information ? MessageIcon::Information : MessageIcon::Exclamation;
}

} // namespace

const QString& Form1::MessACoder() const {
    takeEdit();
    return MessACoder_;
}

const QString& Form1::MessCode() const {
    takeEdit();
    return MessCode_;
}

void Form1::takeEdit() const {
    if (edited_) {
        *edited_ = TxtCode_->text();
        edited_ = nullptr;
    }
}

void Form1::setMessage(QString& message, QString value) {
    // The direct write replaces whatever the box held for this message.
    if (edited_ == &message)
        edited_ = nullptr;
    message = std::move(value);
}

void Form1::setEnModeACoder(bool value) {
    // The flag says which message the box holds: an edit belongs to the old one.
    takeEdit();
    EnModeACoder_ = value;
}

void Form1::showInTxtCode(QString text) {
    takeEdit();
    TxtCode_->setText(text);
}

void Form1::onTxtCodeChange() {
    edited_ = EnModeACoder_ ? &MessACoder_ : &MessCode_;
}

void Form1::ModeACoder() {
    setEnModeACoder(true);
    TabMess_->setTabSelected(1);
    showInTxtCode(MessACoder());
}

void Form1::ModeCode() {
    setEnModeACoder(false);
    TabMess_->setTabSelected(2);
    showInTxtCode(MessCode());
}

// The view switch: only this handler moves the check marks of "Affichage".
void Form1::onTabMessChange() {
    if (TabMess_->TabKey(TabMess_->TabSelected()) == QLatin1String("0")) {
        setEnModeACoder(true);
        showInTxtCode(MessACoder());
        MnuMessACoder_->setChecked(true);
        MnuMessCode_->setChecked(false);
    } else {
        MnuMessACoder_->setChecked(false);
        MnuMessCode_->setChecked(true);
        setEnModeACoder(false);
        showInTxtCode(MessCode());
    }
}

void Form1::nouveau() {
    setMessage(MessCode_, noCodedMessage);
    setMessage(MessACoder_, QString());
    ModeACoder();
}

void Form1::coller() {
    setMessage(MessACoder_, fromOutside(QGuiApplication::clipboard()->text()));
    ModeACoder();
}

void Form1::copier() {
    QGuiApplication::clipboard()->setText(withPlatformLineBreaks(MessCode()));
    ModeCode();
}

void Form1::validate(int Index) {
    // Every code reads the message to encode, whichever view is shown.
    const std::string message = MessACoder().toStdString();
    const CodeOptions options = panelOptions(Index);
    const PipelineResult result = runPipeline(tables_, options, message);
    outils_->recordValidation(options, message, result);
    if (result.refused()) {
        services_.messageBoxes.showError(this, QString::fromStdString(result.refusal->message),
                                         messageIcon(result.refusal->icon));
        return;
    }
    setMessage(MessCode_, QString::fromStdString(result.text));
    ModeCode();
}

CodeOptions Form1::panelOptions(int code) const {
    switch (code) {
    case 0:
        return morsePanel_.options();
    case 1:
        return DecalageOptions{shiftPanel_->shiftText().toStdString(),
                               shiftPanel_->convertNumbers()};
    case 2:
        return inversPanel_.options();
    case 3:
        return RenversOptions{};
    default:
        return binairePanel_.options();
    }
}

} // namespace talvirance
