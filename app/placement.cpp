#include "placement.h"

#include <QEvent>
#include <QLabel>
#include <QPalette>
#include <QScreen>
#include <utility>

namespace talvirance {
namespace {

class AutoSizeLabel final : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void changeEvent(QEvent* event) override {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::FontChange)
            adjustSize();
    }
};

// Places its window at each show until the frame is known, then once more and no longer, so
// that a later move by the user is left alone.
class FramePlacer final : public QObject {
public:
    FramePlacer(QWidget* window, std::function<void()> place)
        : QObject(window)
        , window_(window)
        , place_(std::move(place)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Show:
            place_();
            frame_ = frame();
            if (!frame_.isEmpty())
                deleteLater();
            break;
        // The window system tells of the frame with no event of its own: it has come by the time
        // the window moves, is resized, drawn or activated.
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Paint:
        case QEvent::WindowActivate:
            if (window_->isVisible() && frame() != frame_) {
                window_->removeEventFilter(this);
                place_();
                deleteLater();
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    // What the frame adds to the window's size; empty while the window system reports none.
    QSize frame() const { return window_->frameGeometry().size() - window_->size(); }

    QWidget* window_;
    std::function<void()> place_;
    QSize frame_;
};

} // namespace

void placeWhenFramed(QWidget* window, std::function<void()> place) {
    new FramePlacer(window, std::move(place));
}

void centreFrameOnScreen(QWidget* window) {
    const QRect screen = window->screen()->geometry();
    const QSize outer = window->frameGeometry().size();
    window->move(screen.topLeft() + QPoint((screen.width() - outer.width()) / 2,
                                           (screen.height() - outer.height()) / 2));
}

void placeAt(QWidget* widget, const Twips& twips, double left, double top, double width,
             double height) {
    widget->setGeometry(twips.toPixels(left), twips.toPixels(top), twips.toPixels(width),
                        twips.toPixels(height));
}

QLabel* addAutoSizeLabel(QWidget* parent, const char* name, const QString& text, const Twips& twips,
                         double left, double top) {
    auto* label = new AutoSizeLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAccessibleName(text);
    label->adjustSize();
    label->move(twips.toPixels(left), twips.toPixels(top));
    return label;
}

void fillBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(widget->backgroundRole(), colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace talvirance
