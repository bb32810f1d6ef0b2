// The PDF of a sheet as Debian's poppler tools read it: the coded message comes back as
// text, in order; the page size, the page count and the title are right; every font is
// embedded.
#include "sheet/aid.h"
#include "sheet_testing.h"

#include <QFile>
#include <QPageRanges>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>

namespace talvirance::sheet {
namespace {

using testing::builtTables;
using testing::coded;

// Runs a tool to its end and returns what it printed. A tool that does not start, or is still
// running after 30 seconds, fails the first check. The checks are EXPECT because ASSERT cannot be
// used in a function that returns a value; the caller goes on with whatever output there is.
QString run(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << tool.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// pdftotext sets spaces and line ends by its own reading of the page, so texts are compared
// without them.
QString withoutBlanks(QString text) {
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

// `pageSize` is the text pdfinfo prints for `paper`, so the two must be changed together.
struct PdfCase {
    const char* name;
    CodeOptions options;
    const char* message;
    Paper paper;
    int copies;
    const char* pageSize;
};

void PrintTo(const PdfCase& row, std::ostream* out) {
    *out << row.name;
}

class SheetPdf : public ::testing::TestWithParam<PdfCase> {
protected:
    // Without one of the three tools the test is skipped, not failed, and its body does not run.
    void SetUp() override {
        for (const char* tool : {"pdftotext", "pdfinfo", "pdffonts"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                GTEST_SKIP() << tool << " missing: install poppler-utils";
        ASSERT_TRUE(dir.isValid());
    }
    // Each test has its own directory, removed with the fixture, so the fixed file name below
    // cannot clash.
    QTemporaryDir dir;
};

TEST_P(SheetPdf, ReadsBackAsTheCodeOnPagesOfTheRightSizeWithEmbeddedFonts) {
    const PdfCase& row = GetParam();
    const SheetMessage message = coded(row.options, row.message);
    SheetSettings settings;
    settings.title = QStringLiteral("Message pour la patrouille des Castors");
    settings.aid = true;
    settings.copiesPerPage = row.copies;
    settings.solution = true;
    settings.paper = row.paper;
    const QString path = dir.filePath(QStringLiteral("fiche.pdf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(writeSheetPdf(file, builtTables(), message, settings), std::nullopt);
    // Closing writes out what is still buffered; the tools open the file by its path and need it
    // complete.
    file.close();

    // The first copy of the first page, in reading order, then the aid.
    const QString text = run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    const QString flat = withoutBlanks(text);
    const QString code = withoutBlanks(QString::fromStdString(message.coded));
    const qsizetype title = flat.indexOf(withoutBlanks(settings.title));
    const qsizetype codeAt = flat.indexOf(code);
    EXPECT_EQ(title, 0) << text.toStdString();
    EXPECT_GT(codeAt, title) << text.toStdString();
    // Searching from the code onwards proves that the name of the aid comes after it, not merely
    // that it is somewhere in the text.
    EXPECT_GT(flat.indexOf(withoutBlanks(aidName(row.options)), codeAt), codeAt);
    // Each copy carries the code whole and the solution page does not repeat it, so four copies
    // give exactly four matches.
    EXPECT_EQ(flat.count(code), row.copies);
    EXPECT_TRUE(text.contains(QStringLiteral("Solution")));

    const QString info = run(QStringLiteral("pdfinfo"), {path});
    EXPECT_TRUE(info.contains(QStringLiteral("Title:           ") + settings.title))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QString::fromLatin1(row.pageSize))) << info.toStdString();
    // One page for the patrol, whatever the number of copies, and one for the solution. The
    // messages of the table must stay short enough for this.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))));

    const QStringList fonts =
        run(QStringLiteral("pdffonts"), {path}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // pdffonts prints two header lines before the fonts, so more than two lines means at least one
    // font; mid(2) then skips the headers.
    ASSERT_GT(fonts.size(), 2) << "no font in the document";
    // Matches the three yes/no columns and the object number after them. The first column tells
    // whether the font is embedded, and it alone is checked.
    const QRegularExpression flags(QStringLiteral("\\s(yes|no)\\s+(yes|no)\\s+(yes|no)\\s+\\d+"));
    for (const QString& font : fonts.mid(2)) {
        const QRegularExpressionMatch match = flags.match(font);
        ASSERT_TRUE(match.hasMatch()) << font.toStdString();
        EXPECT_EQ(match.captured(1), QStringLiteral("yes")) << font.toStdString();
    }
    // An embedded subset has a prefix before its font name, so the name is searched for and not
    // compared whole.
    EXPECT_TRUE(fonts.join(QLatin1Char('\n')).contains(QStringLiteral("DejaVuSans")));
}

// The rows cover both paper sizes, given in points, and one, two and four copies. The message for
// four copies is the shortest, as each copy has only part of the page.
INSTANTIATE_TEST_SUITE_P(
    Sheet, SheetPdf,
    ::testing::Values(PdfCase{"MorseA4", MorseOptions{}, "Rendez-vous au chalet ce soir.",
                              Paper::A4, 1, "595 x 842 pts (A4)"},
                      PdfCase{"ShiftLetterTwoCopies", DecalageOptions{"3", false},
                              "Rendez-vous au chalet ce soir.", Paper::Letter, 2,
                              "612 x 792 pts (letter)"},
                      // "fi" stays two letters for a search, not a ligature.
                      PdfCase{"ReversedAlphabetWithFi", InversOptions{}, "Au local a huit heures",
                              Paper::A4, 1, "595 x 842 pts (A4)"},
                      PdfCase{"BinaryFourCopies", BinaireOptions{}, "Au chalet.", Paper::A4, 4,
                              "595 x 842 pts (A4)"}),
    [](const auto& info) { return std::string(info.param.name); });

// A word as poppler places it on its page, in points from the top left corner.
struct PdfWord {
    int page;
    QRectF rect;
    QString text;
};

std::vector<PdfWord> pdfWords(const QString& path) {
    const QString html =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    const QRegularExpression tag(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<PdfWord> words;
    int page = 0;
    for (const QRegularExpressionMatch& m : tag.globalMatch(html)) {
        if (m.captured(0) == QStringLiteral("<page ")) {
            ++page;
            continue;
        }
        QString text = m.captured(5);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        words.push_back({page,
                         QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                         text});
    }
    return words;
}

// The words of `words` in reading order: line by line (a line being words whose middles are
// within a few points), left to right.
QStringList readingOrder(std::vector<PdfWord> words) {
    std::sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
        return a.rect.center().y() < b.rect.center().y();
    });
    std::vector<std::vector<PdfWord>> lines;
    for (const PdfWord& word : words) {
        if (lines.empty() || word.rect.center().y() - lines.back().front().rect.center().y() > 3)
            lines.emplace_back();
        lines.back().push_back(word);
    }
    QStringList texts;
    for (std::vector<PdfWord>& line : lines) {
        std::sort(line.begin(), line.end(),
                  [](const PdfWord& a, const PdfWord& b) { return a.rect.left() < b.rect.left(); });
        for (const PdfWord& word : line)
            texts << word.text;
    }
    return texts;
}

class SheetSlips : public SheetPdf {
protected:
    QString write(const SheetMessage& message, const SheetSettings& settings, SheetPart part,
                  const char* name) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(writeSheetPdf(file, builtTables(), message, settings, part), std::nullopt);
        return path;
    }
};

// Read back by poppler, each quarter of the page holds, inside its margins, the title, then
// the whole coded message in order, then its aid; the solution is only in the leader's
// document, which says whose it is.
TEST_F(SheetSlips, EachQuarterReadsBackAsTheWholeMessageAndTheSolutionStaysApart) {
    // 40 characters.
    const SheetMessage message = coded(MorseOptions{}, "Rendez-vous au vieux chene a midi pile !");
    for (const bool boxes : {false, true}) {
        SCOPED_TRACE(boxes ? "boxes" : "no boxes");
        SheetSettings settings;
        settings.title = QStringLiteral("Pour les Castors");
        settings.aid = true;
        settings.boxes = boxes;
        settings.copiesPerPage = 4;
        const std::vector<PdfWord> words =
            pdfWords(write(message, settings, SheetPart::Patrols, "patrouilles.pdf"));
        const QSizeF page = paperSize(settings.paper);
        for (int cell = 0; cell < 4; ++cell) {
            const QRectF slip = QRectF(cell % 2 * page.width() / 2, cell / 2 * page.height() / 2,
                                       page.width() / 2, page.height() / 2)
                                    .adjusted(kSlipMargin, kSlipMargin, -kSlipMargin, -kSlipMargin)
                                    .adjusted(-0.5, -0.5, 0.5, 0.5);
            std::vector<PdfWord> inSlip;
            for (const PdfWord& word : words) {
                EXPECT_EQ(word.page, 1) << word.text.toStdString();
                if (slip.contains(word.rect.center())) {
                    EXPECT_TRUE(slip.contains(word.rect)) << word.text.toStdString();
                    inSlip.push_back(word);
                }
            }
            const QString all = readingOrder(inSlip).join(QLatin1Char(' '));
            ASSERT_TRUE(all.startsWith(QStringLiteral("Pour les Castors "))) << all.toStdString();
            const qsizetype end = all.indexOf(boxes ? QStringLiteral(" Alphabet Morse")
                                                    : QStringLiteral(" Séparations"));
            ASSERT_GT(end, 0) << all.toStdString();
            QString read = all.mid(17, end - 17).remove(QLatin1Char(' '));
            QString code = QString::fromStdString(message.coded);
            if (boxes)
                code.remove(QLatin1Char('\\'));
            EXPECT_EQ(read, code);
            EXPECT_TRUE(all.contains(QStringLiteral("Alphabet Morse A .-")));
            EXPECT_FALSE(all.contains(QStringLiteral("RENDEZ")));
            EXPECT_FALSE(all.contains(QStringLiteral("chef")));
        }
    }

    SheetSettings settings;
    settings.title = QStringLiteral("Pour les Castors");
    const std::vector<PdfWord> leader =
        pdfWords(write(message, settings, SheetPart::Leader, "chef.pdf"));
    for (const PdfWord& word : leader)
        EXPECT_EQ(word.page, 1);
    const QString all = readingOrder(leader).join(QLatin1Char(' '));
    EXPECT_TRUE(all.startsWith(QStringLiteral("Solution, pour le chef À garder : cette page ne "
                                              "doit pas être distribuée aux patrouilles.")))
        << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Code : Morse")));
    EXPECT_TRUE(all.endsWith(QStringLiteral("RENDEZ-VOUS AU VIEUX CHENE A MIDI PILE !")));
    EXPECT_FALSE(all.contains(QStringLiteral(".-.")));
}

// A printer asked for some pages gets those alone.
TEST_F(SheetSlips, PaintsOnlyThePagesOfTheDevicesRanges) {
    SheetSettings settings;
    settings.solution = true;
    std::string long_message;
    while (long_message.size() < 3000)
        long_message += "Rendez-vous au vieux chene. ";
    const SheetMessage message = coded(MorseOptions{}, long_message);
    const QString path = dir.filePath(QStringLiteral("pages.pdf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QPdfWriter writer(&file);
    QPageRanges ranges;
    ranges.addPage(2);
    writer.setPageRanges(ranges);
    ASSERT_EQ(paintSheet(writer, builtTables(), message, settings), std::nullopt);
    file.close();
    const QString info = run(QStringLiteral("pdfinfo"), {path});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
    const QString text = run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("(^|\\s)2\\s*/\\s*\\d"))))
        << text.toStdString();

    // Pages the sheet does not have: nothing to print, and the reason.
    QBuffer buffer;
    QPdfWriter beyond(&buffer);
    QPageRanges none;
    none.addPage(99);
    beyond.setPageRanges(none);
    const auto problem = paintSheet(beyond, builtTables(), message, settings);
    ASSERT_TRUE(problem.has_value());
    EXPECT_TRUE(problem->startsWith(u"Les pages demandées ne sont pas dans la fiche, qui a "))
        << problem->toStdString();
}

} // namespace
} // namespace talvirance::sheet
