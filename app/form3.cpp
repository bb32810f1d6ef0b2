#include "form3.h"

#include "fonts.h"
#include "form1.h"
#include "placement.h"

#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <algorithm>
#include <array>

namespace talvirance {
namespace {

constexpr qint16 exitMode = 10;
constexpr int screenMilliseconds = 5000;
constexpr QColor tipColour = colourFromBgr(0x00000040);

const std::array<QString, 5> tips{
    QStringLiteral("N'oubliez pas de référencez le site de votre unité ou mouvement sur La "
                   "Tramiche !!!"),
    QStringLiteral("Visitez La Tramiche et téléchargez les nouvelles versions de Talvirance."),
    QStringLiteral("Le saviez-vous ? Vous avez le droit de distribuer gratuitement Talvirance sur "
                   "votre site scout."),
    QStringLiteral("Vous gérez un site scout ? Vous pouvez alors intégrer dessus un formulaire de "
                   "recherche de sites scouts grâce à La Tramiche."),
    QStringLiteral("Vous avez des idées pour améliorer Talvirance ??? Proposez les sur La "
                   "Tramiche."),
};

// The tip for a draw u in [0, 1): the first whose bound u lies under, the
// bounds k/5 rounded to single precision first, as the draw itself is.
const QString& tipFor(float u) {
    for (int k = 1; k < static_cast<int>(tips.size()); ++k)
        if (u < static_cast<float>(k) / 5.0f)
            return tips[k - 1];
    return tips.back();
}

void setTextColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// A label of the screen's inner rectangle: dark red, centred, wrapped.
QLabel* makeWrappedLabel(QWidget* parent, const char* name, const QFont& font) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    setTextColour(label, tipColour);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

// Our faces for MS Sans Serif run a little wider than it, so a text that filled
// its box may need one line more: the box then grows downwards, never shrinks.
void fitHeightToText(QLabel* label, int designHeight) {
    label->resize(label->width(), std::max(designHeight, label->heightForWidth(label->width())));
}

// The screen is a window to assistive technologies, not a plain panel.
QAccessibleInterface* accessibleScreen(const QString& className, QObject* object) {
    if (className == QLatin1String("talvirance::Form3") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

void installAccessibleScreen() {
    static const bool installed = (QAccessible::installFactory(&accessibleScreen), true);
    Q_UNUSED(installed);
}

} // namespace

Form3::Form3(const PlatformServices& services, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
    , services_(services) {
    setObjectName(QStringLiteral("Form3"));
    installAccessibleScreen();
    setAccessibleName(QStringLiteral("Talvirance"));
    const Twips twips(screen()->logicalDotsPerInch());
    setFixedSize(twips.toPixels(6435), twips.toPixels(3975));
    fillBackground(this, colourFromBgr(0x00004080));

    auto* shape1 = new QWidget(this);
    shape1->setObjectName(QStringLiteral("Shape1"));
    fillBackground(shape1, palette().color(QPalette::Base));
    placeAt(shape1, twips, 120, 360, 6195, 3255);

    auto* image1 = new QLabel(this);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setPixmap(QPixmap(QStringLiteral(":/images/banner.png")));
    image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    image1->setAccessibleName(QStringLiteral("La Tramiche"));
    placeAt(image1, twips, 300, 600, 5760, 1275);

    Label2_ =
        makeWrappedLabel(this, "Label2", designFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    placeAt(Label2_, twips, 390, 2100, 5655, 375);
    label2Height_ = Label2_->height();

    QLabel* label3 = makeWrappedLabel(this, "Label3", windowFont());
    label3->setText(QStringLiteral(
        "Et découvrez aussi, de nombreux liens vers des sites scouts classés par catégories : "
        "Ressources (Images, Chants, Textes, Activités, Navigation, Technique scoute, etc...), "
        "Unités, Sites officiels, Sites généralistes."));
    label3->setAccessibleName(label3->text());
    placeAt(label3, twips, 630, 2520, 5175, 615);
    fitHeightToText(label3, label3->height());

    // The site's address, on a reserved example domain.
    QLabel* label1 =
        addAutoSizeLabel(this, "Label1", QStringLiteral("latramiche.example"), twips, 1672, 3600);
    label1->setFont(designFont(QStringLiteral("Verdana"), 14.25));
    setTextColour(label1, Qt::white);
}

Form3::~Form3() = default;

void Form3::showScreen() {
    if (!loaded_)
        load();
    move(screen()->geometry().center() - rect().center());
    show();
    // Activated, the screen is announced with its tip.
    activateWindow();
}

void Form3::closeEvent(QCloseEvent* event) {
    event->ignore();
}

void Form3::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (!loaded_ || drawnSinceLoad_)
        return;
    drawnSinceLoad_ = true;
    // The five seconds are the user's: they count from the moment the screen is on view, which
    // can come late after a busy main window.
    startTimer1();
    // The main window's teardown, long with a large message, happens while the screen shows
    // rather than after its five seconds.
    if (Quit == exitMode)
        QMetaObject::invokeMethod(
            this, [this] { mainWindow_.reset(); }, Qt::QueuedConnection);
}

void Form3::load() {
    loaded_ = true;
    drawnSinceLoad_ = false;
    services_.random.seedFromClock();
    services_.random.next(); // the first draw after seeding is discarded
    Label2_->setText(tipFor(services_.random.next()));
    fitHeightToText(Label2_, label2Height_);
    Label2_->setAccessibleName(Label2_->text());
    // What a screen reader says when the screen comes up.
    setAccessibleDescription(Label2_->text());
    Timer1_ = services_.makeTimer();
    startTimer1();
}

void Form3::startTimer1() {
    Timer1_->start(screenMilliseconds, [this] { onTimer(); });
}

void Form3::unload() {
    Timer1_->stop();
    loaded_ = false;
    hide();
}

void Form3::onTimer() {
    if (Quit == exitMode) {
        services_.exit.endNow();
        return;
    }
    // The main window shows before the screen goes, so there is always a window.
    if (!mainWindow_) {
        mainWindow_ = std::make_unique<Form1>(services_);
        connect(mainWindow_.get(), &Form1::unloaded, this, &Form3::onMainWindowUnloaded);
    }
    mainWindow_->show();
    // The screen held the activation; the window where the work is done takes it over.
    mainWindow_->activateWindow();
    unload();
}

void Form3::onMainWindowUnloaded() {
    Quit = exitMode;
    showScreen();
}

} // namespace talvirance
