// Test helpers for ctlTab: a measurer driven by a table, and a shown strip whose pointer
// test the test controls and whose events and full repaints are logged in order.
#pragma once

#include "tabstrip/ctltab.h"
#include "tabstrip/ctltab_testing.h"
#include "tabstrip/fontmeasurer.h"
#include "tabstrip/layout.h"

#include <QApplication>
#include <QMouseEvent>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>

// Readable QStrings in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace tabstrip::testing {

// B and N of each text from a table (5 and 4 pixels a character otherwise), TH fixed.
class FakeMeasurer final : public TextMeasurer {
public:
    std::map<QString, std::pair<double, double>> sizes;
    double th = 13;

    double boldWidth(const QString& t) const override {
        const auto it = sizes.find(t);
        return it != sizes.end() ? it->second.first : 5.0 * t.size();
    }
    double regularWidth(const QString& t) const override {
        const auto it = sizes.find(t);
        return it != sizes.end() ? it->second.second : 4.0 * t.size();
    }
    double spaceHeight() const override { return th; }
};

// A strip of the given width on a shown host window.
class Harness {
public:
    explicit Harness(int width = 400, const QStringList& texts = {}) {
        host.resize(width + 20, 100);
        strip = new ctlTab(&host);
        ctlTabTesting::setMouseOverTest(*strip, [this] { return pointerOver; });
        for (const QString& t : texts)
            strip->AddTab(t, t.toLower());
        strip->setGeometry(0, 0, width, 50);
        host.show();
        QObject::connect(strip, &ctlTab::TabClick, [this](int TabPos, int& Cancel) {
            log << QStringLiteral("TabClick %1").arg(TabPos);
            Cancel = veto(TabPos);
        });
        QObject::connect(strip, &ctlTab::Change, [this] { log << QStringLiteral("Change"); });
        ctlTabTesting::setRepaintObserver(*strip, [this] { log << QStringLiteral("paint"); });
        QObject::connect(strip, &ctlTab::CloseTab,
                         [this](int& TabPos) { log << QStringLiteral("CloseTab %1").arg(TabPos); });
        const auto mouse = [this](const char* name) {
            return [this, name](int Button, int Shift, float, float) {
                log << QStringLiteral("%1 %2 %3").arg(QLatin1String(name)).arg(Button).arg(Shift);
            };
        };
        QObject::connect(strip, &ctlTab::MouseDown, mouse("MouseDown"));
        QObject::connect(strip, &ctlTab::MouseMove, mouse("MouseMove"));
        QObject::connect(strip, &ctlTab::MouseUp, mouse("MouseUp"));
        log.clear();
    }

    int width() const { return strip->width(); }

    void press(double x, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {}) {
        send(QEvent::MouseButtonPress, x, b, b, m);
    }
    void release(double x, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {}) {
        send(QEvent::MouseButtonRelease, x, b, Qt::NoButton, m);
    }
    void move(double x, Qt::MouseButtons held = {}, Qt::KeyboardModifiers m = {}) {
        send(QEvent::MouseMove, x, Qt::NoButton, held, m);
    }
    void click(double x, Qt::MouseButton b = Qt::LeftButton) {
        press(x, b);
        release(x, b);
    }

    // The pixel of the retained image at the centre of a logical pixel.
    QRgb pixel(int x, int y) const {
        const QImage& image = ctlTabTesting::retainedImage(*strip);
        const qreal ratio = image.devicePixelRatio();
        return image.pixel(int((x + 0.5) * ratio), int((y + 0.5) * ratio)) | 0xFF000000;
    }

    // B(t) of the strip's face, as the strip measures it.
    double bold(const QString& t) const {
        return FontMeasurer(strip->Font().family()).boldWidth(t);
    }

    std::string takeLog() {
        const std::string s = log.join(QLatin1String(", ")).toStdString();
        log.clear();
        return s;
    }

    QWidget host;
    ctlTab* strip;
    bool pointerOver = true;
    std::function<int(int)> veto = [](int) {
        return 0;
    };
    QStringList log;

private:
    void send(QEvent::Type type, double x, Qt::MouseButton b, Qt::MouseButtons held,
              Qt::KeyboardModifiers m) {
        const QPointF at(x, 10);
        QMouseEvent e(type, at, strip->mapToGlobal(at), b, held, m);
        QApplication::sendEvent(strip, &e);
    }
};

} // namespace tabstrip::testing
