// What the sheet tests share: the tables, a coded message as a press of "Valider >>" makes
// it, the metrics of the PDF device, and the message runs of a laid-out page.
#pragma once

#include "engine/coding/pipelines.h"
#include "sheet/layout.h"

#include <QBuffer>
#include <QPdfWriter>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace talvirance::sheet::testing {

inline const CodeTables& builtTables() {
    static const CodeTables tables = CodeTables::built();
    return tables;
}

inline SheetMessage coded(const CodeOptions& options, const std::string& message) {
    const PipelineResult result = Valider(builtTables(), options, message);
    EXPECT_FALSE(result.refused()) << message;
    return {options, message, result.text};
}

// The fonts as a PDF draws them.
inline const SheetMetrics& pdfMetrics() {
    static QBuffer buffer;
    static QPdfWriter writer(&buffer);
    static const DeviceMetrics metrics(writer);
    return metrics;
}

inline bool isMessage(const SheetText& text) {
    return text.font == SheetFont::MessageMono || text.font == SheetFont::MessageSans;
}

// The message runs of `page` inside `area`, in the order they were placed.
inline std::vector<SheetText> messageRuns(const SheetPage& page, const QRectF& area) {
    std::vector<SheetText> runs;
    for (const SheetText& text : page.texts)
        if (isMessage(text) && area.contains(text.rect))
            runs.push_back(text);
    return runs;
}

} // namespace talvirance::sheet::testing
