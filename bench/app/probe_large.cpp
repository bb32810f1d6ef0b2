// Measures the main window on a large message as a user meets it, on a real
// display (bench/large_messages.sh runs it under Xvfb with openbox): the
// message pasted, one code chosen, "Valider >>" clicked, then a click, a
// scroll and a keystroke in the coded text. A 5 ms heartbeat timer records
// the longest time the event loop, and so the painting, stood still.
//
//   probe_large MEGABYTES CODE [decodage] [ecoute] [autre] [PICTURE.png]
//   probe_large MEGABYTES presse-papiers
//
// prints one line of figures: times in milliseconds, memory in megabytes. With
// "decodage", then opens "Décoder un message Morse ou binaire..." on the coded
// text and times its first paint and its reading; with "ecoute", opens "Écouter et voir le
// Morse..." on it and times its opening. With "autre", the message is
// pasted from the clipboard as another program holds it: the second form, run
// beforehand, puts the message there and keeps it until it is ended. With a
// picture's name, saves the window as it shows the coded text.
#include "app/decodingdialog.h"
#include "app/fonts.h"
#include "app/form1.h"
#include "app/largetextview.h"
#include "app/linebreaks.h"
#include "app/platform.h"
#include "app/textbox.h"
#include "bench/engine/frenchtext.h"
#include "tabstrip/ctltab.h"
#include "tests/support/nodialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

namespace {

using namespace talvirance;

// Counts the paints of a widget.
class PaintWatch final : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// The longest pause between two ticks of a 5 ms timer.
class Heartbeat {
public:
    Heartbeat() {
        clock_.start();
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const qint64 now = clock_.elapsed();
            longest = std::max(longest, now - last_);
            last_ = now;
        });
        timer_.start();
    }
    qint64 longest = 0;

private:
    QElapsedTimer clock_;
    QTimer timer_;
    qint64 last_ = 0;
};

void waitFor(const std::function<bool()>& done) {
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Milliseconds from `act` until `widget` has painted after it.
qint64 untilPainted(QWidget* widget, PaintWatch& watch, const std::function<void()>& act) {
    QElapsedTimer clock;
    clock.start();
    const int before = watch.paints;
    act();
    widget->update();
    waitFor([&] { return watch.paints > before; });
    return clock.elapsed();
}

double peakMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024;
    return 0;
}

// Opens the decoding dialog on the coded message and prints when it first painted and
// when its reading showed, from the menu's trigger.
void timeDecodingDialog(Form1& form) {
    QElapsedTimer clock;
    PaintWatch watch;
    qint64 painted = -1;
    qint64 read = -1;
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<DialogDecodage*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (watch.paints == 0)
            dialog->installEventFilter(&watch);
        if (painted < 0 && watch.paints > 0)
            painted = clock.elapsed();
        auto* unknown = dialog->findChild<QLabel*>(QStringLiteral("LblInconnus"));
        if (read < 0 && unknown->text() != QStringLiteral("Lecture en cours...")) {
            read = clock.elapsed();
            dialog->reject();
        }
    });
    poll.start();
    clock.start();
    form.findChild<QAction*>(QStringLiteral("MnuDecoder"))->trigger();
    std::printf("decodage_code_mb=%.1f dialog_painted_ms=%lld reading_shown_ms=%lld\n",
                form.MessCode().size() / 1e6, static_cast<long long>(painted),
                static_cast<long long>(read));
}

// Opens "Écouter et voir le Morse..." on the coded message and prints when it showed, from the
// menu's trigger, and the longest pause of the event loop until a second after.
void timeListeningDialog(Form1& form) {
    QElapsedTimer clock;
    qint64 shown = -1;
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() == QLatin1String("Progression") || shown >= 0)
            return;
        shown = clock.elapsed();
        // Open for a second, in which its own work (the box's lines) goes on.
        QTimer::singleShot(1000, dialog, &QDialog::reject);
    });
    poll.start();
    Heartbeat heartbeat;
    clock.start();
    form.findChild<QAction*>(QStringLiteral("MnuEcouter"))->trigger();
    waitFor([&] { return shown >= 0 && !QApplication::activeModalWidget(); });
    std::printf("ecoute_code_mb=%.1f dialog_shown_ms=%lld longest_pause_ms=%lld\n",
                form.MessCode().size() / 1e6, static_cast<long long>(shown),
                static_cast<long long>(heartbeat.longest));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: probe_large MEGABYTES CODE [decodage] [PICTURE.png]\n");
        return 2;
    }
    installFonts();
    const std::size_t bytes = std::stoul(argv[1]) * 1'000'000;
    const QStringList extras = QCoreApplication::arguments().mid(3);
    if (QCoreApplication::arguments().at(2) == QStringLiteral("presse-papiers")) {
        QGuiApplication::clipboard()->setText(QString::fromStdString(bench::makeFrenchText(bytes)));
        std::printf("ready\n");
        std::fflush(stdout);
        return QApplication::exec();
    }
    const int code = std::stoi(argv[2]);

    testing::StderrBoxes boxes;
    const PlatformServices qt = qtPlatformServices();
    const PlatformServices services{boxes,        qt.random,          qt.makeTimer,     qt.exit,
                                    qt.documents, qt.makeAudioOutput, qt.makeAudioInput};
    Form1 form(services);
    form.show();
    (void)QTest::qWaitForWindowExposed(&form);
    auto* box = form.findChild<TextBox*>(QStringLiteral("TxtCode"));
    PaintWatch watch;
    box->viewport()->installEventFilter(&watch);

    if (!extras.contains(QLatin1String("autre")))
        QGuiApplication::clipboard()->setText(QString::fromStdString(bench::makeFrenchText(bytes)));
    form.findChild<ctlTab*>(QStringLiteral("TabCode"))->setTabSelected(code + 1);
    if (code == 4)
        form.findChild<QCheckBox*>(QStringLiteral("OptZeroUn"))->setChecked(true);

    Heartbeat heartbeat;
    QElapsedTimer clock;
    clock.start();
    form.findChild<QAction*>(QStringLiteral("MnuColler"))->trigger();
    waitFor([&] { return !form.working(); });
    const qint64 pasted = clock.elapsed();
    // The large view is made for the box's first large text: the message pasted.
    LargeTextView* view = box->largeView();
    if (!view) {
        std::fprintf(stderr, "message too small for the large view\n");
        return 2;
    }
    view->viewport()->installEventFilter(&watch);

    auto* button = form.findChild<QPushButton*>(QStringLiteral("CmdValid(%1)").arg(code));
    const qint64 shown = untilPainted(view->viewport(), watch, [&] {
        QTest::mouseClick(button, Qt::LeftButton);
        waitFor([&] { return !form.working() && !form.EnModeACoder(); });
    });
    const qint64 coded = form.MessCode().size();
    for (const QString& extra : extras)
        if (extra.endsWith(QLatin1String(".png")))
            form.grab().save(extra);

    QWidget* surface = view->viewport();
    const qint64 click = untilPainted(surface, watch, [&] {
        QTest::mouseClick(surface, Qt::LeftButton, {}, surface->rect().center());
    });
    const qint64 scroll =
        untilPainted(surface, watch, [&] { QTest::keyClick(view, Qt::Key_PageDown); });
    const qint64 key = untilPainted(surface, watch, [&] { QTest::keyClick(view, Qt::Key_A); });
    const qint64 end = untilPainted(
        surface, watch, [&] { QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier); });
    // The edit reaches the message once read.
    const bool edited = form.MessCode().size() == coded + 1;
    const qint64 switched = std::max(
        untilPainted(surface, watch,
                     [&] { form.findChild<QAction*>(QStringLiteral("MnuMessACoder"))->trigger(); }),
        untilPainted(surface, watch,
                     [&] { form.findChild<QAction*>(QStringLiteral("MnuMessCode"))->trigger(); }));
    if (extras.contains(QLatin1String("decodage")))
        timeDecodingDialog(form);
    if (extras.contains(QLatin1String("ecoute")))
        timeListeningDialog(form);
    const qint64 longestPause = heartbeat.longest;
    const double peak = peakMegabytes();
    // What was pasted, against the text itself as a paste makes it (after the pauses and the memory
    // are taken: this check holds the window still and takes memory of its own).
    const bool pastedExactly =
        form.MessACoder() == fromOutside(QString::fromStdString(bench::makeFrenchText(bytes)));

    std::printf("message_mb=%.0f code=%d coded_mb=%.1f paste_ms=%lld shown_ms=%lld click_ms=%lld "
                "scroll_ms=%lld key_ms=%lld ctrl_end_ms=%lld longest_pause_ms=%lld peak_mb=%.0f "
                "peak_per_coded=%.2f edited=%s large_view=%s switch_ms=%lld paste_exact=%s\n",
                bytes / 1e6, code, coded / 1e6, static_cast<long long>(pasted),
                static_cast<long long>(shown), static_cast<long long>(click),
                static_cast<long long>(scroll), static_cast<long long>(key),
                static_cast<long long>(end), static_cast<long long>(longestPause), peak,
                peak * 1'048'576 / static_cast<double>(coded), edited ? "yes" : "no",
                box->showsLargeText() ? "yes" : "no", static_cast<long long>(switched),
                pastedExactly ? "yes" : "no");
    return 0;
}
