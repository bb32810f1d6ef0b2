/*
 * Writes a filled LossReport as French lines. lossReportText() settles the refused and unchanged
 * cases first, then appends one line per kind of change through the addLine() overload that fits
 * the field's type. The list overloads build their items with counted(), which relies on shown()
 * to make each character visible.
 */
#include "engine/report/lossreport.h"

#include <cstdio>

namespace talvirance {

namespace {

// Each quoted character stands in a directional isolate of its own (FSI ... PDI): a letter of a
// right-to-left script then keeps its place in the list instead of reordering its neighbours.
constexpr std::string_view firstStrongIsolate = "\u2068";
constexpr std::string_view popDirectionalIsolate = "\u2069";

// A character as the report shows it: between guillemets, or named when it would not show.
std::string shown(std::string_view character) {
    // `character` must not be empty, since its first byte is read at once. The cast keeps bytes of
    // 0x80 and more positive for the comparisons below.
    const auto first = static_cast<unsigned char>(character.front());
    if (character.size() == 1) {
        switch (first) {
        case ' ':
            return "espace";
        case '\t':
            return "tabulation";
        case '\r':
            return "retour chariot";
        case '\n':
            return "saut de ligne";
        case '\b':
            return "retour arrière";
        default:
            break;
        }
    }
    // Long enough for the longest name: "caractère de contrôle U+0085" takes 30 bytes in UTF-8,
    // plus the final zero.
    char name[40];
    // A lone byte of 0x80 or more is never valid UTF-8 by itself.
    if (character.size() == 1 && first >= 0x80) {
        std::snprintf(name, sizeof name, "octet invalide 0x%02X", first);
        return name;
    }
    const bool c0Control = character.size() == 1 && (first < 0x20 || first == 0x7F);
    // U+0080 to U+009F are written C2 80 to C2 9F in UTF-8. The bound stops short of C2 A0, the
    // no-break space, which gets its own name below.
    const bool c1Control =
        character.size() == 2 && first == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0;
    if (c0Control || c1Control) {
        // The second byte's low six bits, with 0x80 put back, give the code point: C2 85 gives
        // 0x05, then 0x85, shown as U+0085.
        const unsigned codePoint =
            c0Control ? first : (static_cast<unsigned char>(character[1]) & 0x3Fu) | 0x80u;
        std::snprintf(name, sizeof name, "caractère de contrôle U+%04X", codePoint);
        return name;
    }
    if (character == "\u00A0")
        return "espace insécable";
    std::string quoted = "«";
    quoted.append(firstStrongIsolate).append(character).append(popDirectionalIsolate);
    return quoted + "»";
}

std::string counted(std::size_t count, std::string_view character) {
    return std::to_string(count) + " × " + shown(character);
}

// An empty list adds no line, so the caller need not test each one.
void addLine(std::string& text, std::string_view title, const std::vector<CharCount>& items) {
    if (items.empty())
        return;
    text.append(title).append(" : ");
    for (std::size_t i = 0; i < items.size(); ++i)
        text.append(i == 0 ? "" : ", ").append(counted(items[i].count, items[i].character));
    text += '\n';
}

// An item reads "2 × «é» → «e»": the count applies to the character of the message, and both sides
// go through shown().
void addLine(std::string& text, std::string_view title, const std::vector<CharChange>& items) {
    if (items.empty())
        return;
    text.append(title).append(" : ");
    for (std::size_t i = 0; i < items.size(); ++i)
        text.append(i == 0 ? "" : ", ")
            .append(counted(items[i].count, items[i].from))
            .append(" → ")
            .append(shown(items[i].to));
    text += '\n';
}

void addLine(std::string& text, std::string_view title, std::size_t count) {
    if (count > 0)
        text.append(title).append(" : ").append(std::to_string(count)).append("\n");
}

} // namespace

std::string lossReportText(const LossReport& report) {
    // Tested before empty(), which is false for a refusal too: the refusal's message would
    // otherwise be lost, as no list is filled.
    if (report.refusal)
        return "Le code a refusé le message : " + report.refusal->message + "\n";
    if (report.empty())
        return "Le code n'a rien perdu ni changé.\n";
    std::string text;
    addLine(text, "Caractères disparus", report.vanished);
    addLine(text, "Lettres accentuées remplacées", report.accentsFolded);
    addLine(text, "Lettres mises en majuscules", report.upperCased);
    addLine(text, "Chiffres changés en lettres", report.digitsToLetters);
    addLine(text, "Retours à la ligne changés en fins de phrase", report.lineBreaks);
    addLine(text, "Signes changés en fins de phrase", report.sentenceEnds);
    addLine(text, "Signes changés en séparations entre deux mots", report.wordBreaks);
    addLine(text, "Signes remplacés", report.signsChanged);
    return text;
}

} // namespace talvirance
