// A message drawn in a picture code on the sheet, over a table of codes, messages and
// settings: every sign of the message drawn once and in order in each copy, each box under
// its letter, the chart whole on one page, nothing outside its copy, the solution apart.
#include "sheet/picturecharts.h"
#include "sheet/picturesheet.h"
#include "sheet_testing.h"

#include <QRegularExpression>
#include <algorithm>
#include <string>
#include <tuple>

namespace talvirance::sheet {
namespace {

using testing::builtTables;
using testing::pdfMetrics;

// Sign and box positions are sums of doubles, so edges meant to coincide can differ in their last
// digits; exact comparisons would fail by chance.
constexpr double kEpsilon = 1e-6;

// The area grows by the tolerance on each side, so an item that shares an edge with its area still
// counts as inside.
bool inside(const QRectF& area, const QRectF& item) {
    return area.adjusted(-kEpsilon, -kEpsilon, kEpsilon, kEpsilon).contains(item);
}

struct PictureCase {
    const char* name;
    PictureCode code;
};
struct MessageCase {
    const char* name;
    std::string message;
};
struct SettingsCase {
    const char* name;
    bool boxes;
    int copies;
};

// GoogleTest finds these overloads through the parameter's namespace and prints the case's name in
// a failure, instead of the raw bytes of the struct.
void PrintTo(const PictureCase& c, std::ostream* out) {
    *out << c.name;
}
void PrintTo(const MessageCase& c, std::ostream* out) {
    *out << c.name;
}
void PrintTo(const SettingsCase& c, std::ostream* out) {
    *out << c.name;
}

std::string repeated(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

const PictureCase pictureCases[] = {
    {"Parc", PictureCode::Parc},
    {"Semaphore", PictureCode::Semaphore},
    {"Braille", PictureCode::Braille},
};
// Between them the messages cover accents, digits and punctuation, an empty line, an unbroken run
// of 150 letters (6 times 25) and about 1500 characters of ordinary words.
const MessageCase pictureMessages[] = {
    {"Short", "SOS, on est là à 12 h !"},
    {"Lines", "Première ligne\r\n\r\nTroisième ligne, après une vide"},
    // One word far wider than a line: it breaks between two signs.
    {"LongWord", repeated("Anticonstitutionnellement", 6) + " fin"},
    {"Long", repeated("Rendez-vous demain au vieux chêne avec une lampe. ", 30)},
};
const SettingsCase pictureSettings[] = {
    {"Plain", false, 1},
    {"BoxesTwoCopies", true, 2},
    {"BoxesFourCopies", true, 4},
};

using PictureLayoutCase = std::tuple<PictureCase, MessageCase, SettingsCase>;

class PictureLayoutTable : public ::testing::TestWithParam<PictureLayoutCase> {};

// How many drawings the chart of `code` has, whatever its width.
std::size_t chartDrawings(PictureCode code) {
    // The function passed in answers 10 for every text, so counting the chart's drawings needs no
    // fonts.
    return pictureChart(code, 500, 20, 10, [](const QString&) { return 10.0; }).drawings.size();
}

TEST_P(PictureLayoutTable, EveryCopyDrawsTheWholeMessageWithItsBoxesAndChart) {
    const auto& [picture, message, settingsCase] = GetParam();
    const SheetMessage drawn = pictureMessage(builtTables(), picture.code, message.message);
    SheetSettings settings;
    settings.title = QStringLiteral("Pour les Castors");
    settings.aid = true;
    settings.boxes = settingsCase.boxes;
    settings.copiesPerPage = settingsCase.copies;
    settings.solution = true;
    const SheetLayout layout = layOutSheet(builtTables(), drawn, settings, pdfMetrics());
    // A refusal is accepted only if its text names a smaller number of copies, and a second layout
    // with that number must succeed. The other checks are then skipped for this case.
    if (layout.problem) {
        // Too large for its part of a page: the fewer copies offered do fit.
        const QRegularExpressionMatch offered =
            QRegularExpression(QStringLiteral("choisissez (\\d) exemplaires? par page"))
                .match(*layout.problem);
        ASSERT_TRUE(offered.hasMatch()) << layout.problem->toStdString();
        settings.copiesPerPage = offered.captured(1).toInt();
        // Compared with the case's own number, since the one in settings has just been overwritten
        // by the offer.
        EXPECT_LT(settings.copiesPerPage, settingsCase.copies);
        EXPECT_EQ(layOutSheet(builtTables(), drawn, settings, pdfMetrics()).problem, std::nullopt);
        return;
    }
    const std::vector<PictureSign> signs = pictureSigns(picture.code, drawn.coded);
    // Only signs of kind Symbol are expected as drawings; the others in the list separate them and
    // leave no mark to count.
    const auto symbols = static_cast<std::size_t>(
        std::count_if(signs.begin(), signs.end(),
                      [](const PictureSign& s) { return s.kind == SignKind::Symbol; }));
    const auto boxed = static_cast<std::size_t>(
        std::count_if(signs.begin(), signs.end(), [](const PictureSign& s) { return s.boxed; }));

    // These totals run over all pages but take in one copy per page, so they compare directly with
    // the counts of a single message.
    std::size_t messageDrawings = 0, boxes = 0, pagesWithChart = 0, leaderPages = 0;
    for (const SheetPage& page : layout.pages) {
        for (const SheetDrawing& d : page.drawings)
            EXPECT_TRUE(std::any_of(page.areas.begin(), page.areas.end(),
                                    [&](const QRectF& a) { return inside(a, d.box); }));
        for (const QRectF& box : page.boxes)
            EXPECT_TRUE(std::any_of(page.areas.begin(), page.areas.end(),
                                    [&](const QRectF& a) { return inside(a, box); }));
        if (page.leader) {
            ++leaderPages;
            // The solution's page must carry no drawing and must name the code. Its text runs are
            // joined with spaces so that the phrase is found even when it is laid out in pieces,
            // and the page then stays out of the totals.
            EXPECT_TRUE(page.drawings.empty());
            QString text;
            for (const SheetText& t : page.texts)
                text += t.text + u' ';
            EXPECT_TRUE(text.contains(QStringLiteral("Code : ") + pictureName(picture.code)));
            continue;
        }
        // Each copy of the page alike: the first one's drawings, in reading order, its
        // message's signs first, then, on the chart's page, the chart's.
        const QRectF area = page.areas.front();
        std::vector<QRectF> copy;
        for (const SheetDrawing& d : page.drawings)
            if (inside(area, d.box))
                copy.push_back(d.box);
        // With 30 drawings in the first area and 4 areas, the page must hold 120.
        EXPECT_EQ(copy.size() * page.areas.size(), page.drawings.size());
        std::size_t own = copy.size();
        // With several copies, a page with enough drawings is taken to hold the chart. With one
        // copy the message may run over pages, so the running total decides: for 1000 signs, 700
        // already counted and 326 here, 1026 exceeds 1000 and a chart of 26 is present. The size
        // test comes first, which also keeps the unsigned subtraction below from wrapping.
        if (copy.size() >= chartDrawings(picture.code) &&
            (settings.copiesPerPage > 1 || messageDrawings + copy.size() > symbols)) {
            ++pagesWithChart;
            own -= chartDrawings(picture.code);
        }
        // Neighbours with the same top are on one line, where the next must start at or after the
        // previous one's right edge; otherwise it must start below it. This catches both overlaps
        // and signs out of order. With no sign or one, the loop does nothing.
        for (std::size_t i = 1; i < own; ++i) {
            const bool sameLine = std::abs(copy[i].top() - copy[i - 1].top()) < kEpsilon;
            EXPECT_TRUE(sameLine ? copy[i].left() >= copy[i - 1].right() - kEpsilon
                                 : copy[i].top() >= copy[i - 1].bottom())
                << "sign " << i;
        }
        // Adds the message's signs without the chart's, because the next page's chart test relies
        // on this total.
        messageDrawings += own;
        // Each box under a drawing of the message, centred, as large as a child writes in.
        std::size_t pageBoxes = 0;
        for (const QRectF& box : page.boxes) {
            if (!inside(area, box))
                continue;
            ++pageBoxes;
            EXPECT_GE(box.width(), kMinBoxWidth - kEpsilon);
            EXPECT_GE(box.height(), kMinBoxHeight - kEpsilon);
            // The search stops at the message's own drawings, so a box cannot be matched to a sign
            // of the chart.
            EXPECT_TRUE(std::any_of(copy.begin(), copy.begin() + static_cast<qsizetype>(own),
                                    [&](const QRectF& d) {
                                        return std::abs(d.center().x() - box.center().x()) < 1e-3 &&
                                               box.top() >= d.bottom();
                                    }));
        }
        boxes += pageBoxes;
    }
    // Equality catches a sign lost at a page break as well as one drawn twice.
    EXPECT_EQ(messageDrawings, symbols);
    EXPECT_EQ(boxes, settings.boxes ? boxed : 0u);
    EXPECT_EQ(pagesWithChart, 1u);
    EXPECT_EQ(leaderPages, 1u);
}

INSTANTIATE_TEST_SUITE_P(Sheet, PictureLayoutTable,
                         ::testing::Combine(::testing::ValuesIn(pictureCases),
                                            ::testing::ValuesIn(pictureMessages),
                                            ::testing::ValuesIn(pictureSettings)),
                         [](const ::testing::TestParamInfo<PictureLayoutCase>& info) {
                             // GoogleTest needs unique names of letters and digits, hence the
                             // plain words in the tables: "ParcLongWordPlain", for instance. Three
                             // codes, four messages and three settings make 36 tests.
                             return std::string(std::get<0>(info.param).name) +
                                    std::get<1>(info.param).name + std::get<2>(info.param).name;
                         });

TEST(PictureLayout, ANothingToDrawMessageIsRefused) {
    // The message has digits, punctuation and a tick but no letter, and the result must be a
    // stated problem with no page at all.
    const SheetLayout layout =
        layOutSheet(builtTables(), pictureMessage(builtTables(), PictureCode::Parc, "42, ✓ !"),
                    SheetSettings{}, pdfMetrics());
    EXPECT_TRUE(layout.pages.empty());
    EXPECT_EQ(layout.problem,
              QStringLiteral("Aucun caractère du message ne se dessine dans ce code : la fiche "
                             "serait vide."));
}

// Far more signs than a hundred pages hold: refused from their count, before any layout.
TEST(PictureLayout, ADrawnMessageTooLongForAnySheetIsRefusedFirst) {
    // 90,000 letters would need 900 signs on each of 100 pages.
    const SheetMessage drawn =
        pictureMessage(builtTables(), PictureCode::Braille, std::string(90'000, 'e'));
    EXPECT_EQ(refusalOfCoded(drawn),
              QStringLiteral("La fiche ferait plus de 100 pages : raccourcissez le message pour "
                             "l'imprimer."));
    // A single letter passes the same check, so the refusal above comes from the length and not
    // from the code chosen.
    EXPECT_EQ(refusalOfCoded(pictureMessage(builtTables(), PictureCode::Braille, "e")),
              std::nullopt);
}

} // namespace
} // namespace talvirance::sheet
