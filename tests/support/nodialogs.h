// Message boxes and file and print dialogs for programs that run with no one at the screen,
// the benchmarks and probes: no dialog opens and none waits for an answer.
#pragma once

#include "app/platform.h"

#include <QString>
#include <cstdio>

namespace talvirance::testing {

// Writes each refusal on the standard error instead of showing it: a measure that meets one
// measures something else, and must say so.
class StderrBoxes final : public MessageBoxes {
public:
    void showError(QWidget*, const QString& text, MessageIcon) override {
        std::fprintf(stderr, "refused: %s\n", text.toUtf8().constData());
    }
};

// Every file and print dialog given up.
class NoDocuments final : public DocumentDialogs {
public:
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
    QString openFileName(QWidget*, const QString&, const QString&) override { return {}; }
    bool setUpPrinter(QWidget*, QPrinter&, int) override { return false; }
};

} // namespace talvirance::testing
