// The PDF of a sheet as Debian's poppler tools read it: the coded message comes back as
// text, in order; the page size, the page count and the title are right; every font is
// embedded.
#include "sheet/aid.h"
#include "sheet_testing.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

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

} // namespace
} // namespace talvirance::sheet
