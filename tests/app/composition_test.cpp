// The engine composes a letter and its combining accent with a table of its own; the window
// composes pasted text with Qt's NFC. Both must read every letter of the code page alike.

#include "engine/text/compose.h"
#include "engine/text/windows1252.h"

#include <QString>
#include <gtest/gtest.h>
#include <string>

namespace {

std::string composed(const std::string& text) {
    std::string storage;
    return std::string(talvirance::composeAccents(text, storage));
}

std::string nfc(const QString& text) {
    return text.normalized(QString::NormalizationForm_C).toStdString();
}

// Written decomposed, as NFD writes it, each character of the code page composes back.
TEST(Composition, GivesBackEveryCharacterOfTheCodePageFromItsDecomposedForm) {
    for (int code = 0; code < 256; ++code) {
        const std::string character = talvirance::utf8OfCode(static_cast<std::uint8_t>(code));
        const QString decomposed =
            QString::fromStdString(character).normalized(QString::NormalizationForm_D);
        EXPECT_EQ(composed(decomposed.toStdString()), character) << "code " << code;
    }
}

// A letter and any one mark of the block: composed exactly when NFC gives a character of the
// code page, left as it is otherwise.
TEST(Composition, AgreesWithNfcOnEveryLetterAndMark) {
    for (const char base : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) {
        for (char32_t mark = 0x0300; mark <= 0x036F; ++mark) {
            const QString pair = QChar(base) + QString::fromUcs4(&mark, 1);
            const QString normalized = pair.normalized(QString::NormalizationForm_C);
            const bool inCodePage =
                normalized.size() == 1 && talvirance::toWindows1252(normalized.at(0).unicode());
            EXPECT_EQ(composed(pair.toStdString()), inCodePage ? nfc(pair) : pair.toStdString())
                << base << " U+" << std::hex << static_cast<unsigned>(mark);
        }
    }
}

} // namespace
