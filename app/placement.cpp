#include "placement.h"

#include <QEvent>
#include <QLabel>
#include <QPalette>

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

} // namespace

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
