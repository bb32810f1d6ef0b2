// The main window: the message workspace (the message to encode, the coded
// message and the flag that says which one TxtCode shows), the five code panels
// with their "Valider >>" buttons, the two tab strips TabMess and TabCode, the
// menus and the layout. It owns the code tables, built once when it loads.
// Form3 creates it, shows it and listens for unloaded().
//
// Handlers nest synchronously: selecting a tab of a strip runs that strip's
// Change handler, and writing TxtCode's text runs TxtCode's, before the write
// returns. Each routine therefore sets the flag before the text it shows.
#pragma once

#include "codecount.h"
#include "codepanels.h"
#include "engine/coding/codetables.h"
#include "engine/coding/pipelines.h"
#include "mainlayout.h"
#include "platform.h"
#include "twips.h"

#include <QMainWindow>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QAction;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class ctlTab;

namespace talvirance {

class LongWork;
class Outils;
class ShiftPanel;
class TextBox;

class Form1 : public QMainWindow {
    Q_OBJECT
public:
    // The constructor is the window's Load: it builds the window in its start-up order.
    explicit Form1(const PlatformServices& services, QWidget* parent = nullptr);
    ~Form1() override;

    // The workspace.
    const QString& MessACoder() const;
    const QString& MessCode() const;
    // The coded message, unless it is still the text saying there is none.
    std::optional<QString> codedMessage() const;
    bool EnModeACoder() const { return EnModeACoder_; }
    // Whether a pipeline, a paste or a copy of a large message is under way; the window
    // takes no input meanwhile.
    bool working() const;

    ShiftPanel& shiftPanel() { return *shiftPanel_; }
    // Where the last Resize put the controls, in twips.
    const MainWindowLayout& layoutInTwips() const { return layout_; }

signals:
    // The window has closed, however it was closed; the closing is never cancelled.
    void unloaded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildPanelOptions(int code);
    void buildMenus();
    void load();
    // Three quarters of the screen each way, frame included, the frame centred; again once the
    // window system has framed the window.
    void placeOnScreen();

    // The views of the workspace.
    void ModeACoder();
    void ModeCode();
    void onTabMessChange();
    void onTxtCodeChange();
    void setEnModeACoder(bool value);
    void showInTxtCode(QString text);
    // A direct write of one of the two messages, not through TxtCode.
    void setMessage(QString& message, QString value);
    // Brings the text of TxtCode back into the message it holds.
    void takeEdit() const;
    // TxtCode holds the message the flag names: every change of its text is that message.
    void holdInTxtCode();

    // The commands.
    void nouveau();
    void coller();
    void copier();
    // Copies the coded message in the international look when it is a Morse or binary code,
    // which other tools and chats read; as it is otherwise.
    void copierInternational();
    void copyCoded(std::function<QString(const QString&)> look);
    void validate(int Index);
    // The end of a press of "Valider >>", once its pipeline has run.
    void showValidation(const CodeOptions& options, const QString& message, PipelineResult result,
                        QString coded);
    // The options of code `code` as its panel shows them.
    CodeOptions panelOptions(int code) const;

    // Navigation between the codes.
    void onTabCodeChange();

    void layOut();
    void place(QWidget* widget, const TwipsRect& rect) const;

    PlatformServices services_;
    Twips twips_;
    CodeTables tables_;
    // Pipelines, pastes and copies of large messages; declared after what they read,
    // so that it ends first.
    std::unique_ptr<LongWork> work_;

    mutable QString MessACoder_;
    mutable QString MessCode_;
    // The options of the code that wrote MessCode, once a validation did.
    std::optional<CodeOptions> codedWith_;
    bool EnModeACoder_ = true;
    // The message whose text is TxtCode's own, so that a large one is stored once and
    // edits are not copied on every key; null when both members are up to date.
    mutable QString* held_ = nullptr;

    QWidget* client_ = nullptr;
    ctlTab* TabMess_ = nullptr;
    TextBox* TxtCode_ = nullptr;
    QLabel* PctConseils_ = nullptr;
    QPlainTextEdit* TxtConseils_ = nullptr;
    ctlTab* TabCode_ = nullptr;
    std::array<QWidget*, codeCount> PctCode_{};
    std::array<QPushButton*, codeCount> CmdValid_{};
    MorsePanel morsePanel_{};
    ShiftPanel* shiftPanel_ = nullptr;
    InversPanel inversPanel_{};
    BinairePanel binairePanel_{};

    Outils* outils_ = nullptr;

    QAction* MnuMessACoder_ = nullptr;
    QAction* MnuMessCode_ = nullptr;
    std::array<QAction*, codeCount> codeItems_{};

    MainWindowLayout layout_;
};

} // namespace talvirance
