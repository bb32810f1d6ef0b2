#include "tabstrip/ctltab.h"

#include <QApplication>

struct ctlTab::Private {
    QFont font;
    QImage image;
    int tabSelected = 1;
    bool moveable = false;
    bool hide = false;
    std::function<bool()> mouseOver;
};

ctlTab::ctlTab(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>()) {
    d->font = parent ? parent->font() : QApplication::font();
    setFixedHeight(22);
}
ctlTab::~ctlTab() = default;

bool ctlTab::Moveable() const {
    return d->moveable;
}
void ctlTab::setMoveable(bool BValue) {
    d->moveable = BValue;
}
bool ctlTab::Hide() const {
    return d->hide;
}
void ctlTab::setHide(bool BValue) {
    d->hide = BValue;
}
int ctlTab::TabSelected() const {
    return d->tabSelected;
}
void ctlTab::setTabSelected(int lValue) {
    int Cancel = 0;
    emit TabClick(lValue, Cancel);
    if (Cancel == 0) {
        d->tabSelected = lValue;
        emit Change();
    }
}
QFont ctlTab::Font() const {
    return d->font;
}
void ctlTab::setTabFont(const QFont& Value) {
    d->font = Value;
}
void ctlTab::AddTab(const QString&, const QString&) {}
void ctlTab::Clear() {}
void ctlTab::RemoveTab(int) {}
int ctlTab::SearchTab(const QString&) const {
    return -1;
}
void ctlTab::RenameTab(int, const QString&) {}
void ctlTab::ChangeTabKey(int, const QString&) {}
QString ctlTab::TabKey(int) const {
    return {};
}
QString ctlTab::TabText(int) const {
    return {};
}
int ctlTab::TabCount() const {
    return 0;
}
void ctlTab::ReadProperties(const QVariantMap&) {}
QVariantMap ctlTab::WriteProperties() const {
    return {};
}
int ctlTab::FirstUndrawn() const {
    return 0;
}
QString ctlTab::tabLeft(int) const {
    return {};
}
const QImage& ctlTab::retainedImage() const {
    return d->image;
}
int ctlTab::ScrollOffset() const {
    return 0;
}
int ctlTab::DragStartX() const {
    return -1;
}
void ctlTab::setMouseOverTest(std::function<bool()> test) {
    d->mouseOver = std::move(test);
}
void ctlTab::paintEvent(QPaintEvent*) {}
void ctlTab::resizeEvent(QResizeEvent*) {}
void ctlTab::mousePressEvent(QMouseEvent*) {}
void ctlTab::mouseMoveEvent(QMouseEvent*) {}
void ctlTab::mouseReleaseEvent(QMouseEvent*) {}
void ctlTab::keyPressEvent(QKeyEvent*) {}
void ctlTab::focusInEvent(QFocusEvent*) {}
void ctlTab::focusOutEvent(QFocusEvent*) {}
