// The strip's measuring fonts (pctSizer 0 regular and 1 bold) and its drawing fonts: one face
// at 8.25 points. A face this machine lacks falls back to Qt's closest installed face.
#pragma once

#include "tabstrip/layout.h"

#include <QFont>
#include <QFontMetricsF>

namespace tabstrip {

class FontMeasurer final : public TextMeasurer {
public:
    explicit FontMeasurer(const QString& face);

    const QString& face() const { return face_; }
    const QFont& regularFont() const { return regular_; }
    const QFont& boldFont() const { return bold_; }

    double boldWidth(const QString& text) const override;
    double regularWidth(const QString& text) const override;
    double spaceHeight() const override;

private:
    QString face_;
    QFont regular_;
    QFont bold_;
    QFontMetricsF regularMetrics_;
    QFontMetricsF boldMetrics_;
};

// The strip's font of a face: 8.25 points, regular or bold, nothing else of the given font.
QFont stripFont(const QString& face, bool bold);

} // namespace tabstrip
