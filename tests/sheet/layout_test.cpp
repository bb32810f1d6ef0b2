// The layout of a sheet over a table of messages, codes and settings: every group placed
// once and in order, no group split across lines, everything inside the margins of its
// copy, the copies alike, the pages numbered.
#include "sheet/aid.h"
#include "sheet/flow.h"
#include "sheet_testing.h"

#include <QRegularExpression>
#include <algorithm>
#include <numeric>
#include <string>

namespace talvirance::sheet {
namespace {

using testing::builtTables;
using testing::coded;
using testing::isMessage;
using testing::messageRuns;
using testing::pdfMetrics;

// Positions are sums of floating-point widths, so an item that ends exactly on a margin may land a
// hair beyond it.
constexpr double kEpsilon = 1e-6;

// Compares the four edges with the tolerance, which QRectF::contains does not offer.
bool inside(const QRectF& area, const QRectF& item) {
    return item.left() >= area.left() - kEpsilon && item.right() <= area.right() + kEpsilon &&
           item.top() >= area.top() - kEpsilon && item.bottom() <= area.bottom() + kEpsilon;
}

// The item must fit in a single area: one that straddles two copies fails, even if the areas
// together cover it.
bool insideOneArea(const SheetPage& page, const QRectF& item) {
    return std::any_of(page.areas.begin(), page.areas.end(),
                       [&](const QRectF& area) { return inside(area, item); });
}

// Lets runs be compared with the code although blanks at line ends may not be drawn. The text is
// taken by value because remove() edits it in place.
QString withoutBlanks(QString text) {
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

// `separators` says whether a backslash ends each group of the code; if not, blanks part its
// words. It has to agree with `options`, since the expectations on breaks and boxes are chosen by
// it.
struct CodeCase {
    const char* name;
    CodeOptions options;
    bool separators;
};

struct MessageCase {
    const char* name;
    std::string message;
};

struct SettingsCase {
    const char* name;
    bool boxes;
    int copies;
    Paper paper;
};

std::string repeated(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

// Has to stay above `messages`, which copies it while the globals are initialised in order of
// definition. It is 63 characters long, so 1000 copies make a message of 63,000.
const std::string sentence = "Rendez-vous demain au vieux chene avec une lampe et une corde. ";

// The shift appears twice because it changes kind: letters keep the words of the message, while
// numbers are groups closed by separators.
const CodeCase codes[] = {
    {"Morse", MorseOptions{}, true},
    {"MorseBinaryLook", MorseOptions{true, true}, true},
    {"Shift", DecalageOptions{"3", false}, false},
    {"ShiftNumbers", DecalageOptions{"-4", true}, true},
    {"ReversedAlphabet", InversOptions{true}, false},
    {"ReversedText", RenversOptions{}, false},
    {"Binary", BinaireOptions{false, true}, true},
};

const MessageCase messages[] = {
    {"Short", "SOS, on est la !"},
    {"Lines", "Premiere ligne\r\n\r\nTroisieme ligne, apres une vide"},
    // One word far wider than a line: only a word code has to break it.
    {"LongWord", repeated("anticonstitutionnellement", 10) + " fin"},
    {"ThirtyPages", repeated(sentence, 1000)},
};

const SettingsCase settingsCases[] = {
    {"Plain", false, 1, Paper::A4},
    {"BoxesTwoCopies", true, 2, Paper::A4},
    {"FourCopiesLetter", false, 4, Paper::Letter},
    {"BoxesFourCopies", true, 4, Paper::A4},
};

// GoogleTest finds these overloads through the namespace of the row types and shows the name of a
// failing row instead of its raw bytes.
void PrintTo(const CodeCase& row, std::ostream* out) {
    *out << row.name;
}
void PrintTo(const MessageCase& row, std::ostream* out) {
    *out << row.name;
}
void PrintTo(const SettingsCase& row, std::ostream* out) {
    *out << row.name;
}

using LayoutCase = std::tuple<CodeCase, MessageCase, SettingsCase>;

class SheetLayoutTable : public ::testing::TestWithParam<LayoutCase> {};

// How wide the word or group of `code` around `at` would be on one line, with boxes at least
// `boxWidth` wide.
double unbrokenWidth(const QString& code, qsizetype at, bool separators, bool boxes,
                     double boxWidth, SheetFont font) {
    const auto isBreak = [&](QChar c) {
        return separators ? c == QLatin1Char('\\') : c.isSpace();
    };
    qsizetype start = at;
    while (start > 0 && !isBreak(code[start - 1]))
        --start;
    qsizetype end = at;
    while (end < code.size() && !isBreak(code[end]))
        ++end;
    const QString word = code.mid(start, end - start);
    if (!boxes || separators)
        return std::max(pdfMetrics().width(font, word), boxes ? boxWidth : 0.0);
    double width = -kLetterCellGap;
    for (QChar c : word)
        width += std::max(pdfMetrics().width(font, QString(c)), boxWidth) + kLetterCellGap;
    return width;
}

// Where a line ends, the code had a break (a separator or a blank), or the word or group
// there is wider than a whole line; a word of a word code cut there shows a hyphen. Widths
// are those of the runs' own size.
void expectBreaksAllowed(const std::vector<SheetText>& runs, const std::vector<QRectF>& marks,
                         const QString& code, bool separators, bool boxes, double boxWidth,
                         double width) {
    qsizetype at = 0;
    for (std::size_t i = 0; i + 1 < runs.size(); ++i) {
        at = code.indexOf(runs[i].text, at) + runs[i].text.size();
        ASSERT_GT(at, 0) << runs[i].text.toStdString();
        if (runs[i + 1].baseline == runs[i].baseline)
            continue;
        const bool atBreak = at == code.size() || (separators ? code[at - 1] == QLatin1Char('\\') ||
                                                                    code[at] == QLatin1Char('\\')
                                                              : code[at].isSpace());
        const double scale = runs[i].scale;
        EXPECT_TRUE(atBreak || unbrokenWidth(code, at, separators, boxes, boxWidth / scale,
                                             runs[i].font) > width / scale)
            << "split after «" << runs[i].text.toStdString() << "»";
        const auto hyphenAfter = [&](const QRectF& mark) {
            return mark.left() >= runs[i].rect.left() && mark.top() > runs[i].rect.top() &&
                   mark.bottom() < runs[i].baseline;
        };
        if (!atBreak && !separators) {
            EXPECT_TRUE(std::any_of(marks.begin(), marks.end(), hyphenAfter))
                << "no hyphen after «" << runs[i].text.toStdString() << "»";
        }
    }
}

// Each group (with separators) or letter or digit (between words) over a box of its own, of
// at least the smallest size a letter is written in.
void expectBoxesUnderRuns(const SheetPage& page, bool separators) {
    const QRectF& area = page.areas.front();
    std::vector<QRectF> boxes;
    for (const QRectF& box : page.boxes)
        if (area.contains(box))
            boxes.push_back(box);
    std::size_t b = 0;
    for (const SheetText& run : messageRuns(page, area)) {
        if (!separators && !run.text.front().isLetterOrNumber())
            continue;
        ASSERT_LT(b, boxes.size());
        const QRectF& box = boxes[b++];
        EXPECT_GE(box.top(), run.rect.bottom());
        EXPECT_LE(box.left(), run.rect.left() + kEpsilon);
        EXPECT_GE(box.right(), run.rect.right() - kEpsilon);
        EXPECT_GE(box.width(), kMinBoxWidth - kEpsilon);
        EXPECT_GE(box.height(), kMinBoxHeight - kEpsilon);
    }
    EXPECT_EQ(b, boxes.size());
}

// The texts of `page` inside `area`, from the area's corner.
std::vector<SheetText> textsIn(const SheetPage& page, const QRectF& area) {
    std::vector<SheetText> texts;
    for (SheetText text : page.texts)
        if (inside(area, text.rect)) {
            text.rect.translate(-area.topLeft());
            text.baseline -= area.top();
            texts.push_back(text);
        }
    return texts;
}

TEST_P(SheetLayoutTable, EveryCopyIsWholeOnItsPartOfThePageInsideTheMargins) {
    const auto& [code, message, settingsCase] = GetParam();
    const SheetMessage sheetMessage = coded(code.options, message.message);
    SheetSettings settings;
    settings.title = QStringLiteral("Message pour la patrouille des Castors");
    settings.aid = true;
    settings.boxes = settingsCase.boxes;
    settings.copiesPerPage = settingsCase.copies;
    settings.solution = true;
    settings.paper = settingsCase.paper;
    const SheetLayout layout = layOutSheet(builtTables(), sheetMessage, settings, pdfMetrics());
    if (layout.problem) {
        EXPECT_TRUE(layout.pages.empty());
        if (layout.problem->contains(QStringLiteral("100 pages"))) {
            // Only a message that truly needs too many pages.
            EXPECT_EQ(message.name, std::string("ThirtyPages"));
            return;
        }
        // A copy too large for its part of the page: the fewer copies offered do fit.
        const QRegularExpressionMatch offered =
            QRegularExpression(QStringLiteral("choisissez (\\d) exemplaires? par page"))
                .match(*layout.problem);
        ASSERT_TRUE(offered.hasMatch()) << layout.problem->toStdString();
        settings.copiesPerPage = offered.captured(1).toInt();
        EXPECT_LT(settings.copiesPerPage, settingsCase.copies);
        const SheetLayout fewer = layOutSheet(builtTables(), sheetMessage, settings, pdfMetrics());
        EXPECT_EQ(fewer.problem, std::nullopt);
        if (settings.copiesPerPage == 2) {
            EXPECT_EQ(std::count_if(fewer.pages.begin(), fewer.pages.end(),
                                    [](const SheetPage& page) { return !page.leader; }),
                      1);
        }
        return;
    }
    EXPECT_EQ(layout.pageSize, paperSize(settings.paper));

    std::vector<SheetText> runs;
    std::vector<QRectF> marks;
    std::size_t patrolPages = 0;
    std::size_t leaderPages = 0;
    std::size_t pagesWithAid = 0;
    std::size_t pagesWithLegend = 0;
    for (const SheetPage& page : layout.pages) {
        ASSERT_FALSE(page.areas.empty());
        for (const SheetText& text : page.texts)
            EXPECT_TRUE(insideOneArea(page, text.rect)) << text.text.toStdString();
        for (const QRectF& box : page.boxes)
            EXPECT_TRUE(insideOneArea(page, box));
        for (const QRectF& mark : page.marks)
            EXPECT_TRUE(insideOneArea(page, mark));
        if (page.leader) {
            ++leaderPages;
            EXPECT_EQ(page.areas.size(), 1u);
            continue;
        }
        EXPECT_EQ(leaderPages, 0u) << "the leader's pages come last";
        ++patrolPages;
        // Every copy of the page alike.
        const std::vector<SheetText> first = textsIn(page, page.areas.front());
        for (const QRectF& area : page.areas) {
            const std::vector<SheetText> copy = textsIn(page, area);
            ASSERT_EQ(copy.size(), first.size());
            for (std::size_t i = 0; i < copy.size(); ++i) {
                EXPECT_EQ(copy[i].text, first[i].text);
                EXPECT_NEAR(copy[i].rect.top(), first[i].rect.top(), kEpsilon);
            }
        }
        const std::vector<SheetText> copyRuns = messageRuns(page, page.areas.front());
        for (std::size_t i = 1; i < copyRuns.size(); ++i) {
            const bool sameLine = copyRuns[i].baseline == copyRuns[i - 1].baseline;
            EXPECT_TRUE(sameLine
                            ? copyRuns[i].rect.left() >= copyRuns[i - 1].rect.right() - kEpsilon
                            : copyRuns[i].baseline > copyRuns[i - 1].baseline)
                << copyRuns[i].text.toStdString();
        }
        for (const SheetText& text : first) {
            if (isMessage(text)) {
                EXPECT_GE(sheetFont(text.font).pointSizeF() * text.scale,
                          kMinMessagePoints - kEpsilon);
            }
            if (text.font == SheetFont::AidCell) {
                EXPECT_GE(sheetFont(text.font).pointSizeF() * text.scale, kMinAidPoints - kEpsilon);
            }
        }
        // The aid whole: every cell of it in one copy.
        QStringList cells;
        for (const SheetText& text : first)
            if (text.font == SheetFont::AidCell)
                cells << text.text;
        if (!cells.isEmpty()) {
            ++pagesWithAid;
            QStringList expected;
            const Aid aid = aidFor(builtTables(), code.options);
            for (const AidPair& pair : aid.pairs)
                expected << pair.group;
            for (const AidRows& table : aid.tables)
                for (const std::vector<QString>& row : table.rows)
                    for (const QString& cell : row)
                        expected << cell;
            cells.sort();
            expected.sort();
            EXPECT_EQ(cells, expected);
        }
        pagesWithLegend += std::any_of(first.begin(), first.end(), [](const SheetText& t) {
            return t.text.startsWith(u"Séparations");
        });
        runs.insert(runs.end(), copyRuns.begin(), copyRuns.end());
        for (const QRectF& mark : page.marks)
            if (page.areas.front().contains(mark))
                marks.push_back(mark);
        if (settings.boxes)
            expectBoxesUnderRuns(page, code.separators);
    }
    // A copy written smaller says so, and only then.
    const bool smaller =
        std::any_of(runs.begin(), runs.end(), [](const SheetText& run) { return run.scale < 1; });
    EXPECT_EQ(layout.notes.size(), smaller ? 1u : 0u);
    if (smaller) {
        EXPECT_TRUE(layout.notes.front().startsWith(u"Exemplaires écrits en "))
            << layout.notes.front().toStdString();
    }
    EXPECT_EQ(pagesWithAid, std::holds_alternative<RenversOptions>(code.options) ? 0u : 1u);
    EXPECT_EQ(pagesWithLegend, code.separators && !settings.boxes ? 1u : 0u);
    if (settings.copiesPerPage > 1) {
        EXPECT_EQ(patrolPages, 1u) << "a copy of 2 or 4 to a page holds on its part of one page";
    }
    EXPECT_GE(leaderPages, 1u);
    for (std::size_t p = 0; patrolPages > 1 && p < patrolPages; ++p) {
        const QString number = QStringLiteral("%1 / %2").arg(p + 1).arg(patrolPages);
        EXPECT_TRUE(std::any_of(layout.pages[p].texts.begin(), layout.pages[p].texts.end(),
                                [&](const SheetText& text) { return text.text == number; }))
            << number.toStdString();
    }
    if (std::string(message.name) == "ThirtyPages" && !settings.boxes) {
        EXPECT_GE(patrolPages, 30u);
    }

    const QString codeText = QString::fromStdString(sheetMessage.coded);
    QString joined;
    for (const SheetText& run : runs)
        joined += run.text;
    double boxWidth = kBoxWidth;
    for (const QRectF& box : layout.pages.front().boxes)
        boxWidth = std::min(boxWidth, box.width());
    expectBreaksAllowed(runs, marks, codeText, code.separators, settings.boxes, boxWidth,
                        layout.pages.front().areas.front().width());
    if (!settings.boxes) {
        EXPECT_EQ(withoutBlanks(joined), withoutBlanks(codeText));
    } else if (code.separators) {
        // One run per group, the separators shown as gaps.
        QStringList groups = codeText.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
        ASSERT_EQ(runs.size(), static_cast<std::size_t>(groups.size()));
        for (std::size_t i = 0; i < runs.size(); ++i)
            EXPECT_EQ(runs[i].text, groups[static_cast<qsizetype>(i)]);
    } else {
        EXPECT_EQ(withoutBlanks(joined), withoutBlanks(codeText));
    }
}

// 7 codes, 4 messages and 4 settings give 112 tests. GoogleTest wants unique names of letters,
// digits and underscores, so the names in the tables must keep to these.
INSTANTIATE_TEST_SUITE_P(Sheet, SheetLayoutTable,
                         ::testing::Combine(::testing::ValuesIn(codes),
                                            ::testing::ValuesIn(messages),
                                            ::testing::ValuesIn(settingsCases)),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name + "_" +
                                    std::get<2>(info.param).name;
                         });

TEST(SheetLayout, AMessageExactlyOneLineWideStaysOnOneLine) {
    // Shift 0 with numbers writes each E as «5\»: the line holds a known number of them.
    const SheetSettings settings;
    const double width = paperSize(Paper::A4).width() - 2 * kMargin;
    // The cast drops the fraction, which leaves the largest number of whole groups that fit on the
    // line.
    const auto fitting =
        static_cast<int>(width / pdfMetrics().width(SheetFont::MessageMono, u"5\\"));
    // Returns the message runs of the first page. The counts below rely on a line without boxes
    // being a single run.
    const auto lines = [&](int letters) {
        const SheetLayout layout =
            layOutSheet(builtTables(), coded(DecalageOptions{"0", true}, std::string(letters, 'E')),
                        settings, pdfMetrics());
        return messageRuns(layout.pages.front(), layout.pages.front().areas.front());
    };
    ASSERT_EQ(lines(fitting).size(), 1u);
    // One group more than fits must move to the second line alone and whole, with its separator.
    const std::vector<SheetText> twoLines = lines(fitting + 1);
    ASSERT_EQ(twoLines.size(), 2u);
    EXPECT_EQ(twoLines[1].text, QStringLiteral("5\\"));
}

// Calls flowText directly, without pages, on a group of 300 dashes that cannot fit in the width,
// followed by a short one.
TEST(SheetLayout, AGroupWiderThanALineBreaksBetweenItsCharactersOnly) {
    const QString group = QString(300, QLatin1Char('-')) + QStringLiteral("\\.-\\");
    const double width = 200;
    for (const bool boxes : {false, true}) {
        const std::vector<FlowLine> lines = flowText(
            group, {SheetFont::MessageMono, Breaks::AfterSeparators, boxes}, width, pdfMetrics());
        QString joined;
        for (const FlowLine& line : lines)
            for (const FlowPiece& piece : line.pieces) {
                EXPECT_LE(piece.x + piece.width, width + kEpsilon);
                joined += piece.text;
            }
        // Nothing is lost or doubled by the forced breaks. With boxes the two separators are gaps
        // and so missing from the pieces.
        EXPECT_EQ(joined, boxes ? QString(300, QLatin1Char('-')) + QStringLiteral(".-") : group);
        EXPECT_GT(lines.size(), 5u);
    }
}

// Wherever the message ends on its page, the aid goes whole on one page, the last.
TEST(SheetLayout, TheAidOfALongMessageStaysWholeOnTheLastPage) {
    SheetSettings settings;
    settings.aid = true;
    const QRectF area =
        QRectF(QPointF(0, 0), paperSize(Paper::A4)).adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const auto perLine =
        static_cast<int>(area.width() / pdfMetrics().width(SheetFont::MessageMono, u".\\"));
    for (int lines = 30; lines <= 50; ++lines) {
        const SheetLayout layout =
            layOutSheet(builtTables(), coded(MorseOptions{}, std::string(perLine * lines, 'E')),
                        settings, pdfMetrics());
        ASSERT_GE(layout.pages.size(), 2u);
        std::vector<std::size_t> aidCells;
        for (const SheetPage& page : layout.pages)
            aidCells.push_back(
                std::count_if(page.texts.begin(), page.texts.end(), [](const SheetText& text) {
                    return text.font == SheetFont::AidCell;
                }));
        EXPECT_EQ(aidCells.back(), 36u) << lines << " lines";
        EXPECT_EQ(std::accumulate(aidCells.begin(), aidCells.end(), std::size_t{0}), 36u)
            << lines << " lines";
    }
}

TEST(SheetLayout, RefusesASheetOfMoreThanAHundredPages) {
    SheetSettings settings;
    settings.boxes = true;
    const SheetLayout layout = layOutSheet(
        builtTables(), coded(MorseOptions{}, repeated(sentence, 400)), settings, pdfMetrics());
    EXPECT_TRUE(layout.pages.empty());
    EXPECT_EQ(layout.problem,
              QStringLiteral("La fiche ferait plus de 100 pages : raccourcissez le message pour "
                             "l'imprimer."));
}

} // namespace
} // namespace talvirance::sheet
