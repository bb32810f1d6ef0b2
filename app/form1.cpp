/*
 * Builds the main window and switches it between the message to encode, the coded message and the
 * option panel of the chosen code. View and code menu items do not switch anything themselves:
 * they select a tab in TabMess_ or TabCode_, and the strip's Change signal leads to the work.
 * Construction has a fixed order: buildControls(), then buildMenus(), which needs the shift panel,
 * then load(), which fills the tables and the tabs. Places are kept in twips in layout_ and turned
 * into pixels whenever the client area is resized.
 */
#include "form1.h"

#include "enterkey.h"
#include "fonts.h"
#include "longwork.h"
#include "nocodedmessage.h"
#include "placement.h"
#include "shiftpanel.h"
#include "tabstrip/ctltab.h"
#include "textbox.h"
#include "toolsmenu.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

namespace talvirance {
namespace {

// The tab text and the menu caption may hold accents and are read as UTF-8; menuName becomes an
// object name and is read as Latin-1, so it should stay plain ASCII.
struct Code {
    const char* tabText;
    const char* menuName;
    const char* menuCaption;
};

// Indexed by code number, which is also the tab's key; its position in TabCode is the number
// plus 1.
const std::array<Code, codeCount> codes{{
    {"Morse", "MnuMorse", "Morse"},
    {"Décalages et Nombres", "MnuDecal", "Décalages et nombres"},
    {"Alphabet inversé", "MnuInvers", "Alphabet inversé"},
    {"Texte renversé", "MnuRenvers", "Texte renversé"},
    {"Binaire", "MnuBinaire", "Binaire"},
}};

const QString adviceText =
    QStringLiteral("Il est conseillé de traiter les messages phrase par phrase et sans caractère "
                   "accentués (bien que la plupart soit reconnue). Il est aussi préférable de "
                   "retirer la ponctuation.");

constexpr double adviceHeight = 735;
constexpr double buttonWidth = 1800;
constexpr double buttonHeight = 400;

// `menu` is any QWidget so that the menu bar itself can take a command, as it does for MnuNouveau
// and MnuQuitter. The action belongs to `owner`; adding it to a menu does not transfer it.
QAction* addCommand(QWidget* menu, QObject* owner, const char* name, const char* caption) {
    auto* action = new QAction(QString::fromUtf8(caption), owner);
    action->setObjectName(QString::fromLatin1(name));
    menu->addAction(action);
    return action;
}

QAction* addCheckItem(QMenu* menu, QObject* owner, const char* name, const char* caption) {
    QAction* action = addCommand(menu, owner, name, caption);
    action->setCheckable(true);
    return action;
}

QMenu* addMenu(QMenuBar* bar, const char* name, const char* caption) {
    QMenu* menu = bar->addMenu(QString::fromUtf8(caption));
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

// A text box of the window: no border, a vertical scroll bar only, lines wrapped.
void styleTextBox(QPlainTextEdit* box, const char* name, const QString& accessibleName,
                  unsigned bgr) {
    box->setObjectName(QString::fromLatin1(name));
    box->setAccessibleName(accessibleName);
    box->setFrameShape(QFrame::NoFrame);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A scroll area shows its content in the viewport, so the colour goes there and not on the
    // box.
    fillBackground(box->viewport(), colourFromBgr(bgr));
}

ctlTab* addStrip(QWidget* parent, const char* name, const QString& accessibleName) {
    auto* strip = new ctlTab(parent);
    strip->setObjectName(QString::fromLatin1(name));
    strip->setAccessibleName(accessibleName);
    strip->setTabFont(windowFont());
    return strip;
}

} // namespace

// The twips scale comes from the logical dots per inch of the screen the window is created on: at
// 96, a pixel is 1440 / 96 = 15 twips.
Form1::Form1(const PlatformServices& services, QWidget* parent)
    : QMainWindow(parent)
    , services_(services)
    , twips_(screen()->logicalDotsPerInch()) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Talvirance - La Tramiche"));
    setWindowIcon(QIcon(QStringLiteral(":/images/icon.png")));
    setFont(windowFont());
    // Created before the controls because TxtCode_ and the tools menu are both handed this same
    // object, and so share its busy state.
    work_ = std::make_unique<LongWork>(this, QStringLiteral("Travail en cours sur le message..."));
    buildControls();
    buildMenus();
    load();
}

// Defined here, where longwork.h is included: deleting work_ through its unique_ptr needs the
// complete type.
Form1::~Form1() = default;

// Created in the keyboard order: TxtCode, TabMess, TabCode, TxtConseils, then
// each panel from its "Valider >>" button on.
void Form1::buildControls() {
    client_ = new QWidget(this);
    fillBackground(client_, colourFromBgr(0x00FFFFFF));
    setCentralWidget(client_);
    // The layout follows the central widget and not the window, so it has only the room left by
    // the menu bar to share out.
    client_->installEventFilter(this);

    TxtCode_ = new TextBox(client_);
    styleTextBox(TxtCode_, "TxtCode", QStringLiteral("Message à coder"), 0x00E0E0E0);
    connect(TxtCode_, &TextBox::Change, this, &Form1::onTxtCodeChange);
    TxtCode_->setClipboardWork(work_.get());

    TabMess_ = addStrip(client_, "TabMess", QStringLiteral("Messages"));
    connect(TabMess_, &ctlTab::Change, this, &Form1::onTabMessChange);
    // The box is named after the message it shows; the new name also tells a screen reader
    // that "Valider >>" has put the coded message there.
    connect(TabMess_, &ctlTab::Change, this, [this] {
        // Qt calls slots in the order they were connected, so onTabMessChange() has already run
        // when EnModeACoder_ is read. Connecting this one first could name the box after the
        // message just left.
        const QString name =
            EnModeACoder_ ? QStringLiteral("Message à coder") : QStringLiteral("Message codé");
        if (TxtCode_->accessibleName() != name)
            TxtCode_->setAccessibleName(name);
    });
    TabCode_ = addStrip(client_, "TabCode", QStringLiteral("Codes"));
    connect(TabCode_, &ctlTab::Change, this, &Form1::onTabCodeChange);

    TxtConseils_ = new QPlainTextEdit(client_);
    styleTextBox(TxtConseils_, "TxtConseils", QStringLiteral("Conseils"), 0x00FFFFFF);
    TxtConseils_->setReadOnly(true);

    PctConseils_ = new QLabel(client_);
    PctConseils_->setObjectName(QStringLiteral("PctConseils"));
    PctConseils_->setAccessibleName(QStringLiteral("Information"));
    PctConseils_->setPixmap(QPixmap(QStringLiteral(":/images/conseils.png")));
    // The device-independent size keeps a high-density picture from being shown too large.
    // layOut() reads this size back from the widget.
    PctConseils_->setFixedSize(PctConseils_->pixmap().deviceIndependentSize().toSize());
    fillBackground(PctConseils_, colourFromBgr(0x00FFFFFF));

    for (int n = 0; n < codeCount; ++n) {
        auto* panel = new QWidget(client_);
        panel->setObjectName(QStringLiteral("PctCode(%1)").arg(n));
        panel->setAccessibleName(QString::fromUtf8(codes[n].tabText));
        fillBackground(panel, colourFromBgr(0x00FFC0C0));
        PctCode_[n] = panel;

        auto* button = new QPushButton(QStringLiteral("Valider >>"), panel);
        button->setObjectName(QStringLiteral("CmdValid(%1)").arg(n));
        // Read without its arrows.
        button->setAccessibleName(QStringLiteral("Valider"));
        button->setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25, true));
        // `n` is captured by value, so each button keeps its own code number after the loop has
        // moved on.
        connect(button, &QPushButton::clicked, this, [this, n] { validate(n); });
        clickOnEnter(button);
        CmdValid_[n] = button;
        // Comes after CmdValid_[n] is stored, because the shift panel is given CmdValid_[1]; it
        // also keeps the options after the button in the keyboard order.
        buildPanelOptions(n);
    }

    layout_.TxtConseils.height = adviceHeight;
    for (TwipsRect& button : layout_.CmdValid)
        button = {0, 0, buttonWidth, buttonHeight};
    TxtCode_->setFocus();
}

void Form1::buildPanelOptions(int code) {
    QWidget* panel = PctCode_[code];
    switch (code) {
    case 0:
        morsePanel_ = buildMorsePanel(panel, twips_);
        break;
    case 1:
        shiftPanel_ =
            new ShiftPanel(panel, CmdValid_[1], this, twips_, services_.messageBoxes, this);
        break;
    case 2:
        inversPanel_ = buildInversPanel(panel, twips_);
        break;
    case 3:
        buildRenversPanel(panel, twips_);
        break;
    // Code 4, the last of the five. A sixth code would also land here and get the binary panel
    // unless it had a case of its own.
    default:
        binairePanel_ = buildBinairePanel(panel, twips_);
        break;
    }
}

void Form1::buildMenus() {
    QMenuBar* bar = menuBar();
    QAction* MnuNouveau = addCommand(bar, this, "MnuNouveau", "Nouveau");
    connect(MnuNouveau, &QAction::triggered, this, &Form1::nouveau);

    QMenu* MnuEdition = addMenu(bar, "MnuEdition", "Edition");
    connect(addCommand(MnuEdition, this, "MnuColler", "Coller un message à coder"),
            &QAction::triggered, this, &Form1::coller);
    connect(addCommand(MnuEdition, this, "MnuCopier", "Copier le message codé"),
            &QAction::triggered, this, &Form1::copier);
    connect(addCommand(MnuEdition, this, "MnuCopierInternational",
                       "Copier le message codé au format international"),
            &QAction::triggered, this, &Form1::copierInternational);

    // The view items select a tab; the strip's Change does the switch.
    QMenu* MnuAffichage = addMenu(bar, "MnuAffichage", "Affichage");
    MnuMessACoder_ = addCheckItem(MnuAffichage, this, "MnuMessACoder", "Message à coder");
    // Tab positions count from 1, in the order load() adds them: 1 is the message to encode, 2 the
    // coded message.
    connect(MnuMessACoder_, &QAction::triggered, this, [this] { TabMess_->setTabSelected(1); });
    MnuMessCode_ = addCheckItem(MnuAffichage, this, "MnuMessCode", "Message codé");
    connect(MnuMessCode_, &QAction::triggered, this, [this] { TabMess_->setTabSelected(2); });

    QMenu* MnuCode = addMenu(bar, "MnuCode", "Code");
    for (int n = 0; n < codeCount; ++n) {
        codeItems_[n] = addCheckItem(MnuCode, this, codes[n].menuName, codes[n].menuCaption);
        connect(codeItems_[n], &QAction::triggered, this,
                [this, n] { TabCode_->setTabSelected(n + 1); });
    }

    // The tools get functions for the messages and the Morse options, so they read the values
    // current at the time of use and not those of construction. The shift panel is dereferenced
    // here and must already exist. Tab 2 is code 1, the shifts, since a position is the code
    // number plus 1.
    outils_ = new Outils(bar, this, tables_, twips_, services_,
                         {[this] { return MessACoder(); }, [this] { return codedMessage(); },
                          *shiftPanel_, [this] { TabCode_->setTabSelected(2); },
                          [this] { return morsePanel_.options(); }, *work_});

    QAction* MnuQuitter = addCommand(bar, this, "MnuQuitter", "Quitter");
    connect(MnuQuitter, &QAction::triggered, this, &QWidget::close);
}

void Form1::load() {
    shiftPanel_->fillPresets();
    placeOnScreen();
    placeWhenFramed(this, [this] { placeOnScreen(); });

    ModeACoder();
    tables_.InitMorse();
    tables_.InitLettres();
    tables_.InitNombres();
    tables_.InitBinaire();
    setMessage(MessCode_, noCodedMessage());
    setMessage(MessACoder_, QString());
    TxtConseils_->setPlainText(adviceText);

    // The message tabs are added before the code tabs because onTabCodeChange() selects message
    // tab 1, which has to exist by then.
    TabMess_->setMoveable(false);
    TabMess_->AddTab(QStringLiteral("Message à coder"), QStringLiteral("0"));
    TabMess_->AddTab(QStringLiteral("Message codé"), QStringLiteral("1"));
    // Each key is the code number as text, which onTabCodeChange() turns back into a number:
    // "Binaire" stands at position 5 with the key "4".
    TabCode_->setMoveable(false);
    for (int n = 0; n < codeCount; ++n)
        TabCode_->AddTab(QString::fromUtf8(codes[n].tabText), QString::number(n));
}

// Three quarters of the screen each way, frame included, the frame centred on the screen.
void Form1::placeOnScreen() {
    // This is the whole screen, including any room kept by panels or task bars.
    const QRect screenRect = screen()->geometry();
    const double screenWidth = twips_.fromPixels(screenRect.width());
    const double screenHeight = twips_.fromPixels(screenRect.height());
    // On a screen of 1920 by 1080 pixels at 15 twips each, this is 28800 × 0.75 = 21600 twips, or
    // 1440 pixels, by 810 pixels.
    const QSize outer(twips_.toPixels(75 * screenWidth / 100),
                      twips_.toPixels(75 * screenHeight / 100));
    // resize() sets the size without the frame, so the frame's thickness is taken off first. Until
    // the window system has framed the window that difference can be zero, which is why load()
    // also passes this method to placeWhenFramed().
    resize(outer - (frameGeometry().size() - size()));
    centreFrameOnScreen(this);
}

// Choosing a code: its panel alone is shown, its menu item alone checked, and
// the message to encode comes back.
void Form1::onTabCodeChange() {
    bool isNumber = false;
    const int k = TabCode_->TabKey(TabCode_->TabSelected()).toInt(&isNumber);
    // toInt() gives 0 when it fails, which would pass for Morse without the isNumber test. A key
    // that is no code number hides all the panels but leaves the menu's check marks as they were.
    const bool isCode = isNumber && k >= 0 && k < codeCount;
    for (int n = 0; n < codeCount; ++n)
        PctCode_[n]->setVisible(isCode && n == k);
    if (isCode)
        for (int n = 0; n < codeCount; ++n)
            codeItems_[n]->setChecked(n == k);
    TabMess_->setTabSelected(1);
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    // The filter sees the event before client_ does, but the widget already has its new size. The
    // event is then passed on, not consumed.
    if (watched == client_ && event->type() == QEvent::Resize)
        layOut();
    return QMainWindow::eventFilter(watched, event);
}

void Form1::layOut() {
    // The sizes the controls fix themselves.
    layout_.TabMess.height = twips_.fromPixels(TabMess_->height());
    layout_.TabCode.height = twips_.fromPixels(TabCode_->height());
    layout_.PctConseils.width = twips_.fromPixels(PctConseils_->width());
    layout_.PctConseils.height = twips_.fromPixels(PctConseils_->height());

    // Works from the client size and the sizes already in layout_, and leaves there the rectangles
    // that the place() calls below apply.
    layOutMainWindow(layout_, twips_.fromPixels(client_->width()),
                     twips_.fromPixels(client_->height()));

    place(TabMess_, layout_.TabMess);
    place(TxtCode_, layout_.TxtCode);
    place(TxtConseils_, layout_.TxtConseils);
    place(PctConseils_, layout_.PctConseils);
    place(TabCode_, layout_.TabCode);
    for (int n = 0; n < codeCount; ++n) {
        place(PctCode_[n], layout_.PctCode[n]);
        // The button is a child of its panel, so its rectangle counts from the panel's corner and
        // not from the client area's.
        place(CmdValid_[n], layout_.CmdValid[n]);
    }
}

// Rounds the edges rather than the sizes, so that rows laid edge to edge stay so in pixels.
void Form1::place(QWidget* widget, const TwipsRect& rect) const {
    // With rounding to the nearest pixel at 15 twips each, two rows of 22 twips have their edges
    // at 0, 22 and 44, hence pixels 0, 1 and 3: heights of 1 and 2 that meet. Rounding each height
    // alone would give 1 and 1 and leave a gap before pixel 3.
    const int left = twips_.toPixels(rect.left);
    const int top = twips_.toPixels(rect.top);
    widget->setGeometry(left, top, twips_.toPixels(rect.left + rect.width) - left,
                        twips_.toPixels(rect.top + rect.height) - top);
}

void Form1::closeEvent(QCloseEvent* event) {
    // Emitted before the close is accepted, while the window and its messages still exist. Every
    // close is accepted, so a listener cannot hold it back.
    emit unloaded();
    event->accept();
}

} // namespace talvirance
