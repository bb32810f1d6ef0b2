// The message workspace of the main window: the two messages, the view that
// TxtCode shows, the commands of the "Edition" menu and "Nouveau", and the
// validation behind each "Valider >>".
#include "clipboardreader.h"
#include "engine/coding/international.h"
#include "engine/coding/pipelines.h"
#include "form1.h"
#include "linebreaks.h"
#include "longwork.h"
#include "nocodedmessage.h"
#include "shiftpanel.h"
#include "tabstrip/ctltab.h"
#include "textbox.h"
#include "toolsmenu.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <string>

namespace talvirance {
namespace {

MessageIcon messageIcon(RefusalIcon icon) {
    return icon == RefusalIcon::Information ? MessageIcon::Information : MessageIcon::Exclamation;
}

} // namespace

const QString& Form1::MessACoder() const {
    return held_ == &MessACoder_ ? TxtCode_->text() : MessACoder_;
}

const QString& Form1::MessCode() const {
    return held_ == &MessCode_ ? TxtCode_->text() : MessCode_;
}

// The text is compared, not flagged: a user who edits it into a message of their own has one.
std::optional<QString> Form1::codedMessage() const {
    const QString& coded = MessCode();
    if (coded == noCodedMessage())
        return std::nullopt;
    return coded;
}

void Form1::takeEdit() const {
    if (held_) {
        *held_ = TxtCode_->text();
        held_ = nullptr;
    }
}

void Form1::holdInTxtCode() {
    held_ = EnModeACoder_ ? &MessACoder_ : &MessCode_;
    // A second copy here would double a large message and make the box's next edit copy it.
    held_->clear();
}

void Form1::setMessage(QString& message, QString value) {
    // The direct write replaces whatever the box held for this message.
    if (held_ == &message)
        held_ = nullptr;
    message = std::move(value);
}

void Form1::setEnModeACoder(bool value) {
    // The flag says which message the box holds: the box's text belongs to the old one.
    takeEdit();
    EnModeACoder_ = value;
}

void Form1::showInTxtCode(QString text) {
    takeEdit();
    TxtCode_->setText(text);
    holdInTxtCode();
}

void Form1::onTxtCodeChange() {
    holdInTxtCode();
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
    codedWith_.reset();
    setMessage(MessCode_, noCodedMessage());
    setMessage(MessACoder_, QString());
    ModeACoder();
}

bool Form1::working() const {
    return work_->busy();
}

// While a large message is being worked on, the window takes no input and shows it is
// busy; a call that comes another way meanwhile is dropped, never queued behind.
void Form1::coller() {
    if (working())
        return;
    readClipboardText(*work_, [this](QString text) {
        // Composed on the worker when large: it walks the whole text.
        work_->run(text.size(), [this, text]() -> std::function<void()> {
            return [this, pasted = fromOutside(text)]() mutable {
                setMessage(MessACoder_, std::move(pasted));
                ModeACoder();
            };
        });
    });
}

void Form1::copier() {
    copyCoded([](const QString& coded) { return coded; });
}

void Form1::copierInternational() {
    const CodeTables& tables = tables_;
    const std::optional<CodeOptions> codedWith = codedWith_;
    copyCoded([&tables, codedWith](const QString& coded) {
        if (const auto* morse = codedWith ? std::get_if<MorseOptions>(&*codedWith) : nullptr)
            return QString::fromStdString(InternationalMorse(tables, coded.toStdString(), *morse));
        if (codedWith && std::holds_alternative<BinaireOptions>(*codedWith))
            return QString::fromStdString(InternationalBinaire(coded.toStdString()));
        return coded;
    });
}

void Form1::copyCoded(std::function<QString(const QString&)> look) {
    if (working())
        return;
    const QString coded = MessCode();
    work_->run(coded.size(), [this, coded, look = std::move(look)]() -> std::function<void()> {
        return [this, copied = withPlatformLineBreaks(look(coded))] {
            QGuiApplication::clipboard()->setText(copied);
            ModeCode();
        };
    });
}

void Form1::validate(int Index) {
    if (working())
        return;
    // Every code reads the message to encode, whichever view is shown.
    const QString message = MessACoder();
    const CodeOptions options = panelOptions(Index);
    work_->run(message.size(), [this, message, options]() -> std::function<void()> {
        PipelineResult result = Valider(tables_, options, message.toStdString());
        QString coded = QString::fromStdString(result.text);
        return [this, options, message, result = std::move(result),
                coded = std::move(coded)]() mutable {
            showValidation(options, message, std::move(result), std::move(coded));
        };
    });
}

void Form1::showValidation(const CodeOptions& options, const QString& message,
                           PipelineResult result, QString coded) {
    const std::optional<Refusal> refusal = result.refusal;
    outils_->recordValidation(options, message, std::move(result));
    if (refusal) {
        services_.messageBoxes.showError(this, QString::fromStdString(refusal->message),
                                         messageIcon(refusal->icon));
        return;
    }
    codedWith_ = options;
    setMessage(MessCode_, std::move(coded));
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
