// hold_clipboard: puts standard input (UTF-8) on the clipboard as text and keeps it there until
// it is ended, so that a script can paste a large message into the program under Xvfb.
//   make_text 20000000 | hold_clipboard
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return 1;
    QApplication::clipboard()->setText(QString::fromUtf8(in.readAll()));
    // The script waits for this line before it pastes.
    std::puts("prêt");
    std::fflush(stdout);
    return app.exec();
}
