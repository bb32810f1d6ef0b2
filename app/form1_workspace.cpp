// The message workspace of the main window: the two messages, the view that
// TxtCode shows, the commands of the "Edition" menu and "Nouveau", and the
// validation behind each "Valider >>".
#include "engine/pipelines.h"
#include "form1.h"
#include "linebreaks.h"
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
    QGuiApplication::clipboard()->setText(forClipboard(MessCode()));
    ModeCode();
}

void Form1::validate(int Index) {
    // Every code reads the message to encode, whichever view is shown.
    const std::string message = MessACoder().toStdString();
    PipelineResult result;
    switch (Index) {
    case 0:
        result = ValiderMorse(tables_, message, morsePanel_.options());
        break;
    case 1:
        result = ValiderDecalage(
            tables_, message,
            {shiftPanel_->shiftText().toStdString(), shiftPanel_->convertNumbers()});
        break;
    case 2:
        result = ValiderInvers(tables_, message, inversPanel_.options());
        break;
    case 3:
        result = ValiderRenvers(message);
        break;
    default:
        result = ValiderBinaire(tables_, message, binairePanel_.options());
        break;
    }
    if (result.refused()) {
        services_.messageBoxes.showError(this, QString::fromStdString(result.refusal->message),
                                         messageIcon(result.refusal->icon));
        return;
    }
    setMessage(MessCode_, QString::fromStdString(result.text));
    ModeCode();
}

} // namespace talvirance
