// The window and talvirance-cli code the same bytes the same way: a text with
// line breaks of every kind is pasted into the window (by the menu and by
// Ctrl+V), coded, copied out, and compared with what the tool writes for it.
// Only the window's own line breaks set them apart: a lone LF is a CR LF in the
// window, and the clipboard has the platform's (LF off Windows).
#include "app/linebreaks.h"
#include "form1_testing.h"

#include <QClipboard>
#include <QProcess>

namespace talvirance {
namespace {

struct ParityCase {
    const char* name;
    QByteArray bytes;
};

class ToolParity : public testing::Form1Test, public ::testing::WithParamInterface<ParityCase> {
protected:
    QByteArray tool(const char* command, const QByteArray& input) {
        QProcess process;
        process.start(QStringLiteral(TALVIRANCE_CLI_PATH), {QString::fromLatin1(command)});
        process.write(input);
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(10'000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return process.readAllStandardOutput();
    }
    // What the window copies out for `input` pasted by `paste` and coded by code `code`.
    QByteArray window(int code, const QByteArray& input, bool byKeyboard) {
        item("MnuNouveau")->trigger();
        tabCode->setTabSelected(code + 1);
        QGuiApplication::clipboard()->setText(QString::fromUtf8(input));
        if (byKeyboard)
            QTest::keyClick(txtCode, Qt::Key_V, Qt::ControlModifier);
        else
            item("MnuColler")->trigger();
        cmdValid(code)->click();
        item("MnuCopier")->trigger();
        return QGuiApplication::clipboard()->text().toUtf8();
    }
};

TEST_P(ToolParity, WindowCopiesWhatTheToolWrites) {
    const QByteArray& input = GetParam().bytes;
    const struct {
        int code;
        const char* command;
    } codes[] = {{0, "morse"}, {2, "inverse"}, {3, "renverse"}, {4, "binaire"}};
    for (const auto& c : codes) {
        // The tool's lone LF is the window's CR LF, which codes the same.
        const QByteArray expected =
            withPlatformLineBreaks(withCrLf(QString::fromUtf8(tool(c.command, input)))).toUtf8();
        for (const bool byKeyboard : {false, true})
            EXPECT_EQ(window(c.code, input, byKeyboard), expected)
                << c.command << (byKeyboard ? " (Ctrl+V)" : " (Edition)");
    }
}

INSTANTIATE_TEST_SUITE_P(LineBreaks, ToolParity,
                         ::testing::Values(ParityCase{"LoneCr", "Salut\rles amis"},
                                           ParityCase{"CrCrLf", "A\r\r\nB"},
                                           ParityCase{"LfCr", "A\n\rB"},
                                           ParityCase{"Lf", "un\ndeux\n"},
                                           ParityCase{"CrLf", "un\r\ndeux"},
                                           ParityCase{"LineSeparator", "A\xE2\x80\xA8"
                                                                       "B"},
                                           ParityCase{"ParagraphSeparator", "A\xE2\x80\xA9"
                                                                            "B\r"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace talvirance
