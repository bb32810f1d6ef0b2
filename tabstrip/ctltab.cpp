/*
 * Draws a strip of tabs into an image that paintEvent() copies to the screen. Adding, removing,
 * renaming or selecting a tab ends in fullRepaint(), which lays the tabs out, keeps their boxes in
 * `placements` and replays the drawing; tabRect() and the focus cue read those boxes afterwards.
 * The arrow area can also be redrawn alone on the same image. Assistive technologies are told of
 * changes through notifyAccessibility(), whose children count from 0 while tabs count from 1.
 */
#include "tabstrip/ctltab.h"

#include "tabstrip/accessible.h"
#include "tabstrip/ctltab_p.h"
#include "tabstrip/geometry.h"
#include "tabstrip/replay.h"

#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <algorithm>

using namespace tabstrip;

ctlTab::Private::Private(ctlTab* owner)
    : q(owner)
    , tmrMouseOver(new QTimer(owner)) {}

QFont ctlTab::Private::ambientFont() const {
    return q->parentWidget() ? q->parentWidget()->font() : QApplication::font();
}

void ctlTab::Private::resizeHandling() {
    q->setFixedHeight(hide ? 0 : StripHeight);
    DrawScrollButtons();
    fullRepaint();
}

void ctlTab::Private::DrawScrollButtons() {
    replay(image, scrollButtonPrimitives(q->width(), q->height()), measurer.regularFont(),
           measurer.boldFont());
    q->update();
}

void ctlTab::Private::drawLook(ArrowButton button, ButtonLook look) {
    replay(image, buttonLookPrimitives(button, look, q->width()), measurer.regularFont(),
           measurer.boldFont());
    q->update();
}

void ctlTab::Private::fullRepaint() {
    const QString face = font.family();
    // Only the family of the font reaches the measurer, so a change of size or weight alone does
    // not rebuild it.
    if (measurer.face() != face)
        measurer = FontMeasurer(face);

    const QSize size = q->size();
    const qreal ratio = q->devicePixelRatioF();
    // The image is sized in device pixels, while the drawing stays in the widget's units: a strip
    // of 200 by 20 at ratio 1.5 gets an image of 300 by 30.
    const QSize pixels = size * ratio;
    if (image.size() != pixels || image.devicePixelRatio() != ratio) {
        image = QImage(pixels, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
    }
    image.fill(BackColour);

    TabLayout layout =
        layoutTabs(tabs, tabSelected, scrollOffset, size.width(), size.height(), measurer);
    // The rows are read here before they are moved into `placements`; the move leaves
    // layout.primitives whole for the replay.
    for (const RowPlacement& placement : layout.rows)
        tabs.setLeft(placement.row, placement.left);
    firstUndrawn = layout.firstUndrawn;
    placements = std::move(layout.rows);
    replay(image, layout.primitives, measurer.regularFont(), measurer.boldFont());
    q->update();
    if (repaintObserver)
        repaintObserver();
}

// A row the last layout did not place gives an empty rectangle, which callers take as not shown.
QRect ctlTab::Private::drawnBox(int row) const {
    const auto it = std::find_if(placements.begin(), placements.end(),
                                 [row](const RowPlacement& p) { return p.row == row; });
    return it == placements.end() ? QRect() : it->box;
}

void ctlTab::Private::drawFocusCue(QPainter& painter) const {
    const QRect box = drawnBox(tabSelected);
    if (box.isEmpty())
        return;
    // Inside the selected tab's outline, around its text, and never over the arrow area.
    const QRect cue(QPoint(box.left() + 3, 3), QPoint(box.right() - 2, q->height() - 4));
    painter.save();
    painter.setClipRect(QRect(0, 0, q->width() - ArrowAreaWidth, q->height()));
    painter.setPen(QPen(QColor::fromRgb(Black), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // Half a pixel inwards puts the pen on pixel centres: a cue covering pixels 10 to 49 is drawn
    // from 10.5 to 49.5.
    painter.drawRect(QRectF(cue).adjusted(0.5, 0.5, -0.5, -0.5));
    painter.restore();
}

void ctlTab::Private::notifyAccessibility(QAccessible::Event event, int child) const {
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent e(q, event);
    // A negative child leaves the event on the strip itself.
    if (child >= 0)
        e.setChild(child);
    QAccessible::updateAccessibility(&e);
}

// The selected number need not be a tab: it is 1 on a new strip, before a tab is added. The
// notifications therefore test it here.
bool ctlTab::Private::isTab(int index) const {
    return index >= 1 && index <= tabs.count();
}

void ctlTab::Private::notifySelectionMoved(int previous) const {
    // Readers hear the change once: the tab that lost the selection, then the one that has it.
    if (previous == tabSelected)
        return;
    if (isTab(previous))
        notifyAccessibility(QAccessible::SelectionRemove, previous - 1);
    if (isTab(tabSelected))
        notifyAccessibility(QAccessible::Selection, tabSelected - 1);
    notifyFocus();
}

void ctlTab::Private::notifyFocus() const {
    if (q->hasFocus() && isTab(tabSelected))
        notifyAccessibility(QAccessible::Focus, tabSelected - 1);
}

ctlTab::ctlTab(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>(this)) {
    // Qt must know the factory before it is asked about a strip, so each instance makes the call.
    installAccessibleFactory();
    QPalette back = palette();
    back.setColor(QPalette::Window, QColor::fromRgb(BackColour));
    setPalette(back);
    setAutoFillBackground(true);
    // Hover over the arrow buttons is tracked without a button held.
    setMouseTracking(true);
    // A click takes the focus, so that the arrow keys then work on this strip; the focus cue
    // waits for the keyboard (focusInEvent, keyPressEvent).
    setFocusPolicy(Qt::StrongFocus);
    d->tmrMouseOver->setObjectName(QStringLiteral("tmrMouseOver"));
    d->tmrMouseOver->setInterval(1);
    d->tmrMouseOver->setTimerType(Qt::PreciseTimer);
    connect(d->tmrMouseOver, &QTimer::timeout, this, [this] { d->tick(); });

    // A new instance: nothing stored yet.
    d->tabSelected = 1;
    d->font = d->ambientFont();
    setFixedHeight(StripHeight);
}

ctlTab::~ctlTab() = default;

bool ctlTab::Moveable() const {
    return d->moveable;
}

void ctlTab::setMoveable(bool BValue) {
    d->moveable = BValue;
    d->resizeHandling();
}

bool ctlTab::Hide() const {
    return d->hide;
}

void ctlTab::setHide(bool BValue) {
    d->hide = BValue;
    d->resizeHandling();
}

int ctlTab::TabSelected() const {
    return d->tabSelected;
}

// Listeners hear TabClick first and may set Cancel to keep the old selection; the strip is redrawn
// either way. Choosing the selected tab again still emits Change, though readers are told nothing,
// as notifySelectionMoved() finds no difference.
void ctlTab::setTabSelected(int lValue) {
    int Cancel = 0;
    emit TabClick(lValue, Cancel);
    if (Cancel == 0) {
        // Read before the new number is stored, since notifySelectionMoved() compares the two.
        const int previous = d->tabSelected;
        d->tabSelected = lValue;
        d->notifySelectionMoved(previous);
        emit Change();
    }
    d->fullRepaint();
}

QFont ctlTab::Font() const {
    return d->font;
}

// Just the arrow area is redrawn at once; the tabs take a new family at the next fullRepaint().
void ctlTab::setTabFont(const QFont& Value) {
    d->font = Value;
    d->DrawScrollButtons();
}

void ctlTab::AddTab(const QString& Text, const QString& Key) {
    // A tab without text is not added, and no event or signal is sent for it.
    if (Text.isEmpty())
        return;
    d->tabs.append(Text, Key);
    // Sent once the list has changed, so a reader that asks back gets the new count.
    d->notifyAccessibility(QAccessible::ObjectReorder);
    emit Change();
    d->fullRepaint();
}

// Unlike AddTab() and RemoveTab(), this emits no Change, and the selected number stays.
void ctlTab::Clear() {
    d->tabs.clearTextsAndKeys();
    d->notifyAccessibility(QAccessible::ObjectReorder);
    d->fullRepaint();
}

void ctlTab::RemoveTab(int Index) {
    d->tabs.remove(Index);
    d->notifyAccessibility(QAccessible::ObjectReorder);
    emit Change();
    d->fullRepaint();
}

int ctlTab::SearchTab(const QString& sText) const {
    return d->tabs.search(sText);
}

void ctlTab::RenameTab(int Index, const QString& Text) {
    d->tabs.setText(Index, Text);
    d->notifyAccessibility(QAccessible::ObjectReorder);
    emit Change();
    d->fullRepaint();
}

// A new key alone causes no repaint and no Change.
void ctlTab::ChangeTabKey(int Index, const QString& NewKey) {
    d->tabs.setKey(Index, NewKey);
}

QString ctlTab::TabKey(int Index) const {
    return d->tabs.key(Index);
}

QString ctlTab::TabText(int Index) const {
    return d->tabs.text(Index);
}

int ctlTab::TabCount() const {
    return d->tabs.count();
}

// A missing or unreadable number gives tab 1. Values are stored without a signal or a repaint, so
// they show at the next fullRepaint().
void ctlTab::ReadProperties(const QVariantMap& PropBag) {
    bool ok = false;
    const int index = PropBag.value(QStringLiteral("TabIndex")).toInt(&ok);
    d->tabSelected = ok ? index : 1;
    const QVariant font = PropBag.value(QStringLiteral("Font"));
    // The type must be QFont exactly; a font saved in another form falls back to the ambient one.
    d->font = font.typeId() == QMetaType::QFont ? font.value<QFont>() : d->ambientFont();
}

// Writes just what differs from the defaults of ReadProperties(): with tab 1 selected there is no
// TabIndex, and reading that back gives 1. A font equal to the ambient one is left out too, so the
// strip takes the font of the place where it is loaded.
QVariantMap ctlTab::WriteProperties() const {
    QVariantMap PropBag;
    if (d->tabSelected != 1)
        PropBag.insert(QStringLiteral("TabIndex"), d->tabSelected);
    if (d->font != d->ambientFont())
        PropBag.insert(QStringLiteral("Font"), d->font);
    return PropBag;
}

QRect ctlTab::tabRect(int Index) const {
    return d->drawnBox(Index);
}

void ctlTab::paintEvent(QPaintEvent*) {
    // The screen changed under the strip: draw it again, crisp at the new pixel ratio.
    if (!d->image.isNull() && d->image.devicePixelRatio() != devicePixelRatioF())
        d->fullRepaint();
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), d->image);
    if (hasFocus() && d->focusCueShown)
        d->drawFocusCue(painter);
}

void ctlTab::resizeEvent(QResizeEvent*) {
    // The fixed height set again in there is normally the one in force, so it does not set off
    // another resize.
    d->resizeHandling();
}
