// ctlTab, the program's own owner-drawn tab strip.
//
// It owns a table of up to 255 keyed tabs (rows 1 to 255), the selected index, the scroll
// position and a retained image of its look; it fixes its own height (22 pixels, 0 while
// hidden). Hosts fill it with AddTab, drive it through TabSelected and listen to its signals.
// Every signal is raised synchronously (connect directly): the handler runs to its end, may
// call back into the strip, and already sees what the raising operation stored. No member
// ever fails: rows outside 0 to 255 read as empty and take no writes.
#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <memory>

class ctlTab : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool Moveable READ Moveable WRITE setMoveable)
    Q_PROPERTY(bool Hide READ Hide WRITE setHide)
    Q_PROPERTY(int TabSelected READ TabSelected WRITE setTabSelected)
    Q_PROPERTY(QFont Font READ Font WRITE setTabFont)

public:
    // Builds an empty strip with tab 1 selected and the font of the containing window
    // (the parent's font, or the application's without a parent).
    explicit ctlTab(QWidget* parent = nullptr);
    ~ctlTab() override;

    // Lets the user drag the selected tab to another place. Off at start, not persisted.
    bool Moveable() const;
    void setMoveable(bool BValue);

    // Collapses the strip to zero height. Off at start, not persisted.
    bool Hide() const;
    void setHide(bool BValue);

    // Index (from 1) of the selected tab; never compared with the list, so 0 or an index
    // past the last tab selects nothing. The setter raises TabClick, stores the value and
    // raises Change unless a handler vetoed, then repaints: also when the value is unchanged.
    int TabSelected() const;
    void setTabSelected(int lValue);

    // The font whose face name the tabs are drawn in; size and weight are the strip's own
    // (8.25 points). Named apart from QWidget::setFont, which this does not touch. Setting it
    // redraws the arrow area only: the new face shows from the next full repaint.
    QFont Font() const;
    void setTabFont(const QFont& Value);

    // Stores Text and Key in the first free row and raises Change, then repaints (also when
    // all 255 rows are taken and nothing was stored). An empty Text does nothing at all.
    void AddTab(const QString& Text, const QString& Key = QString());
    // Empties every text and key and repaints; no event, the selection is kept.
    void Clear();
    // Moves the rows after Index one place up, raises Change and repaints; the selection and
    // the scroll position are not adjusted.
    void RemoveTab(int Index);
    // Index of the first of rows 1 to 255 whose text equals sText exactly, or -1.
    int SearchTab(const QString& sText) const;
    // Stores Text (even an empty one, which ends the list there), raises Change, repaints.
    void RenameTab(int Index, const QString& Text);
    // Stores NewKey; no event, no repaint.
    void ChangeTabKey(int Index, const QString& NewKey);
    // The key or text of row Index; empty for a free row or an Index outside 0 to 255.
    QString TabKey(int Index) const;
    QString TabText(int Index) const;
    // The number of consecutive filled rows from row 1 on.
    int TabCount() const;

    // The two persisted properties, "TabIndex" (default 1) and "Font" (default the containing
    // window's font). Reading takes the defaults where nothing is stored and repaints nothing;
    // writing stores each only where it differs from its default.
    void ReadProperties(const QVariantMap& PropBag);
    QVariantMap WriteProperties() const;

    // The room a tab takes on the strip at the last full repaint; empty when it was not drawn.
    QRect tabRect(int Index) const;

signals:
    // About to select TabPos; a handler sets Cancel non-zero to keep the old selection.
    void TabClick(int TabPos, int& Cancel);
    // Mouse events passed on after the strip's own handling. Button and Shift are bit sets:
    // Qt's buttons (left 1, right 2, middle 4, back 8, forward 16); keys Shift 1, Ctrl 2,
    // Alt 4. X, Y in logical pixels from the strip's top-left corner.
    void MouseDown(int Button, int Shift, float X, float Y);
    void MouseMove(int Button, int Shift, float X, float Y);
    void MouseUp(int Button, int Shift, float X, float Y);
    // A release in the close zone. TabPos is the strip's own selection: assigning it changes
    // the selection directly, with no event and no repaint.
    void CloseTab(int& TabPos);
    // The list or the selection changed.
    void Change();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    friend class ctlTabTesting;
    struct Private;
    std::unique_ptr<Private> d;
};
