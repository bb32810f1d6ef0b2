// The "Outils" menu of the main window and what its dialogs need from the
// window: the messages of the workspace, the shift panel, the choice of the
// shift code, and the last press of "Valider >>", which the window records
// here whether its pipeline coded or refused.
#pragma once

#include "engine/coding/pipelines.h"
#include "platform.h"
#include "sheet/sheet.h"
#include "twips.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QMenuBar;
class QWidget;

namespace talvirance {

class LongWork;
class ShiftPanel;

// What the tools read from and write to the main window.
struct OutilsWorkspace {
    std::function<QString()> messACoder;
    // The coded message, nothing before the first code and after "Nouveau".
    std::function<std::optional<QString>()> codedMessage;
    ShiftPanel& shiftPanel;
    // Selects the shift code as the "Code" menu does.
    std::function<void()> chooseShiftCode;
    // The options of the Morse panel as it shows them.
    std::function<MorseOptions()> morseOptions;
    // The window's long work: a tool that first works on a large message waits for it as the
    // window's own commands do, with the same progress window.
    LongWork& work;
};

class Outils : public QObject {
    Q_OBJECT
public:
    // Appends the menu "Outils" to `bar`; the dialogs open modal over `owner`.
    Outils(QMenuBar* bar, QWidget* owner, const CodeTables& tables, const Twips& twips,
           const PlatformServices& services, OutilsWorkspace workspace);

    // A press of "Valider >>": the code with its options and the message, as they were, and
    // what the pipeline made of them. The message is kept shared with the window's until
    // either changes, so that a large one is not held twice.
    void recordValidation(CodeOptions options, QString message, PipelineResult result);

private:
    void openDecodage();
    void openCle();
    void openRapport();
    void openFiche();
    void openEcoute();
    void saveCodedMessage();

    QWidget* owner_;
    const CodeTables& tables_;
    Twips twips_;
    PlatformServices services_;
    OutilsWorkspace workspace_;

    struct Validation {
        CodeOptions options;
        QString message;
    };
    std::optional<Validation> lastValidation_;
    // The last press that coded the message, refused ones left out, with its coded text.
    struct Coded {
        Validation press;
        std::string text;
    };
    std::optional<Coded> lastCoded_;
    bool lastPressCoded_ = false;
    // The picture code the sheet dialog last drew the last press's message in, until the next
    // press: what it lost is reported with what the code lost.
    std::optional<PictureCode> drawnIn_;
    // The stages of a relay game that the sheet dialog gathers, kept until the program ends.
    std::vector<sheet::SheetStage> relay_;
};

} // namespace talvirance
