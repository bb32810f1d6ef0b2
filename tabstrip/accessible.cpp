/*
 * Describes the tab strip to Qt's accessibility as a list with one interface per tab. The factory
 * gives Qt the list; the list makes a tab's interface when it is first asked for, registers it and
 * keeps its id. A tab's interface stores just a number and asks the strip for the rest at each
 * call, so it stands for a position and not for a particular tab. Children count from 0 and the
 * strip's tabs from 1: child 2 is tab 3.
 */
#include "tabstrip/accessible.h"

#include "tabstrip/ctltab.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

namespace tabstrip {
namespace {

class TabAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TabAccessible(ctlTab* strip, int index)
        : strip_(strip)
        , index_(index) {}

    // The cast moves the pointer to the second base class; plain `this` as a void pointer would
    // give the caller the wrong part of the object.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    // The list keeps interfaces of positions that removals have emptied: with 3 tabs left, number
    // 3 is valid and number 4 is not.
    bool isValid() const override { return strip_ && index_ <= strip_->TabCount(); }
    QObject* object() const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid())
            return s;
        s.selectable = true;
        s.selected = strip_->TabSelected() == index_;
        s.focused = s.selected && strip_->hasFocus();
        // tabRect() is empty for a tab the last layout did not place.
        s.invisible = strip_->tabRect(index_).isEmpty();
        s.offscreen = s.invisible;
        return s;
    }
    QRect rect() const override {
        if (!isValid())
            return {};
        const QRect box = strip_->tabRect(index_);
        return box.isEmpty() ? QRect() : QRect(strip_->mapToGlobal(box.topLeft()), box.size());
    }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && strip_ ? strip_->TabText(index_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(strip_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QStringList actionNames() const override { return {pressAction()}; }
    // The press goes through setTabSelected(), so a TabClick listener can still cancel it.
    void doAction(const QString& name) override {
        // Like a click: only another tab is selected.
        if (name == pressAction() && isValid() && strip_->TabSelected() != index_)
            strip_->setTabSelected(index_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    int index() const { return index_; }

private:
    // Turns null when the strip is destroyed, which makes isValid() false for a client that still
    // holds the interface.
    QPointer<ctlTab> strip_;
    int index_;
};

class TabListAccessible final : public QAccessibleWidget {
public:
    explicit TabListAccessible(QWidget* strip)
        : QAccessibleWidget(strip, QAccessible::PageTabList) {}
    ~TabListAccessible() override {
        // child() registered these with Qt, which keeps them until they are deleted by id.
        for (const QAccessible::Id id : std::as_const(children_))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return strip()->TabCount(); }

    // The focus is on the selected tab, not on the list around it.
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (focusChild())
            s.focused = false;
        return s;
    }

    QAccessibleInterface* focusChild() const override {
        const int selected = strip()->TabSelected();
        // child() checks the upper bound, so a selected number beyond the last tab gives null
        // here.
        return strip()->hasFocus() && selected >= 1 ? child(selected - 1) : nullptr;
    }

    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount())
            return nullptr;
        // One interface per position, made once: clients that ask again get the same one.
        if (const auto it = children_.constFind(index); it != children_.cend())
            return QAccessible::accessibleInterface(*it);
        auto* tab = new TabAccessible(strip(), index + 1);
        children_.insert(index, QAccessible::registerAccessibleInterface(tab));
        return tab;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        // Parent and role are tested before the static_cast, which checks nothing itself. A
        // position beyond the present count gives -1.
        if (!child || child->parent() != this || child->role() != QAccessible::PageTab)
            return -1;
        const int index = static_cast<const TabAccessible*>(child)->index() - 1;
        return index < childCount() ? index : -1;
    }

    // The point is in screen coordinates, as is rect(). A tab that is not drawn has an empty
    // rectangle and is never hit.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i) {
            QAccessibleInterface* tab = child(i);
            if (tab->rect().contains(x, y))
                return tab;
        }
        return nullptr;
    }

private:
    ctlTab* strip() const { return static_cast<ctlTab*>(widget()); }
    mutable QHash<int, QAccessible::Id> children_;
};

// Null tells Qt that this factory does not know the class, so that it can look elsewhere.
QAccessibleInterface* accessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("ctlTab") && object && object->isWidgetType())
        return new TabListAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

void installAccessibleFactory() {
    // A local static is initialised on the first call alone, so later calls install nothing. The
    // comma gives the void call a value to store.
    static const bool installed = (QAccessible::installFactory(&accessibleFactory), true);
    Q_UNUSED(installed);
}

} // namespace tabstrip
