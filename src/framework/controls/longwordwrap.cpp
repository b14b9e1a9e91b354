#include "framework/controls/longwordwrap.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <functional>

namespace {

bool hasLongWord(const QString& text)
{
    qsizetype run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > LongWordWrap::LongWord)
            return true;
    }
    return false;
}

void follow(QTextDocument* document, QObject* area, const std::function<void(QTextOption::WrapMode)>& setWrapMode)
{
    // Runs before the document lays out the change.
    const auto changed = [document, setWrapMode](int from, int removed, int added) {
        const bool anywhere = document->defaultTextOption().wrapMode() == QTextOption::WrapAnywhere;
        // Text only added leaves a long word in place.
        if (anywhere && removed == 0)
            return;
        // Text added can bring a long word only into the blocks it touches;
        // text removed can take the last one from anywhere.
        QTextBlock block = anywhere ? document->begin() : document->findBlock(from);
        const int end = anywhere ? document->characterCount() : from + added;
        bool found = false;
        for (; !found && block.isValid() && block.position() <= end; block = block.next())
            found = hasLongWord(block.text());
        setWrapMode(found ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
    };
    QObject::connect(document, &QTextDocument::contentsChange, area, changed);
}

} // namespace

void LongWordWrap::keep(QTextEdit& area)
{
    follow(area.document(), &area, [&area](QTextOption::WrapMode mode) { area.setWordWrapMode(mode); });
}

void LongWordWrap::keep(QPlainTextEdit& area)
{
    follow(area.document(), &area, [&area](QTextOption::WrapMode mode) { area.setWordWrapMode(mode); });
}
