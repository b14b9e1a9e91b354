// Another Qt program whose text the author drags with the mouse, as from a
// text editor: a window at X Y (its first two arguments) with a text area
// holding COUNT characters (the third), all selected: lines of 63 letters,
// each but the last ended by a line end (a text area takes a time that grows
// with the square of a line's length to lay it out). A drag of selected text
// from it proposes a move, and the text area takes the text away when the
// drop is answered as one. It offers the text as plain text only: a text
// area's own offer writes it as HTML and as an office document when the
// first kind is asked for, which on a busy machine takes longer than a
// program waits for a drop. It prints "ready" once its window shows, and
// "length N", the characters its text holds, for each line on its input.
#include <QApplication>
#include <QMimeData>
#include <QSocketNotifier>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

class PlainTextArea : public QTextEdit {
protected:
    QMimeData* createMimeDataFromSelection() const override
    {
        auto* data = new QMimeData;
        data->setText(textCursor().selection().toPlainText());
        return data;
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 4)
        return 2;
    PlainTextArea area;
    area.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    area.setGeometry(std::atoi(argv[1]), std::atoi(argv[2]), 240, 160);
    QString text(std::atoi(argv[3]), QLatin1Char('w'));
    for (qsizetype end = 63; end < text.size(); end += 64)
        text[end] = QLatin1Char('\n');
    area.setPlainText(text);
    area.selectAll();
    area.show();
    QTimer::singleShot(0, &area, [] {
        std::puts("ready");
        std::fflush(stdout);
    });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &area, [&] {
        char buffer[256];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            input.setEnabled(false);
            return;
        }
        std::printf("length %lld\n", static_cast<long long>(area.toPlainText().size()));
        std::fflush(stdout);
    });
    return app.exec();
}
