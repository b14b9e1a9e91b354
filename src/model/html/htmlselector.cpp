#include "model/html/htmlselector.h"

namespace {

bool isNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'-' || c == u'_' || c.unicode() >= 0x80;
}

bool isCombinator(QChar c)
{
    return c == u'>' || c == u'+' || c == u'~';
}

// Where a name starting at `at` ends; an escape is taken whole.
qsizetype nameEnd(QStringView text, qsizetype at)
{
    while (at < text.size()) {
        if (text[at] == u'\\')
            at += 2;
        else if (isNameCharacter(text[at]))
            ++at;
        else
            break;
    }
    return qMin(at, text.size());
}

// Where the bracket opened at `at` closes, strings skipped.
qsizetype closing(QStringView text, qsizetype at, QChar open, QChar close)
{
    int depth = 0;
    while (at < text.size()) {
        const QChar c = text[at];
        if (c == u'"' || c == u'\'') {
            at = HtmlSelector::stringEnd(text, at);
            continue;
        }
        if (c == open)
            ++depth;
        else if (c == close && --depth == 0)
            return at + 1;
        ++at;
    }
    return text.size();
}

struct Part
{
    qint64 checks = 0;
    qint64 searched = 0;
    bool id = false;
    QString element;
};

// An attribute test, "[name]" or "[name op value]", at `at`: its value's
// length, and whether it searches for it.
qsizetype attributeTest(QStringView text, qsizetype at, Part& part, HtmlSelector& selector)
{
    const qsizetype end = closing(text, at, u'[', u']');
    const QStringView test = text.sliced(at + 1, qMax<qsizetype>(0, end - at - 2));
    const qsizetype equals = test.indexOf(u'=');
    ++part.checks;
    if (equals < 0)
        return end;
    QStringView value = test.sliced(equals + 1).trimmed();
    if (!value.isEmpty() && (value[0] == u'"' || value[0] == u'\'')) {
        const qsizetype close = HtmlSelector::stringEnd(value, 0);
        value = value.sliced(1, qMax<qsizetype>(0, close - 2));
    }
    selector.compared += value.size();
    if (equals > 0 && test[equals - 1] == u'*')
        part.searched += value.size();
    return end;
}

}  // namespace

qsizetype HtmlSelector::stringEnd(QStringView text, qsizetype at)
{
    const QChar quote = text[at];
    for (++at; at < text.size(); ++at) {
        if (text[at] == u'\\')
            ++at;
        else if (text[at] == quote)
            return at + 1;
    }
    return text.size();
}

HtmlSelector HtmlSelector::read(QStringView text)
{
    HtmlSelector selector;
    Part part;
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size) {
        while (i < size && (text[i].isSpace() || isCombinator(text[i]))) {
            if (text[i] == u'+')
                ++selector.adjacent;
            else if (text[i] == u'~')
                selector.walksSiblings = true;
            ++i;
        }
        if (i == size)
            break;
        if (selector.parts++ > 0) {
            selector.otherChecks += part.checks;
            selector.otherSearched += part.searched;
        }
        part = Part();
        if (text[i] == u'*') {
            ++i;
        } else if (isNameCharacter(text[i]) || text[i] == u'\\') {
            const qsizetype end = nameEnd(text, i);
            part.element = text.sliced(i, end - i).toString().toLower();
            i = end;
        }
        while (i < size && !text[i].isSpace() && !isCombinator(text[i])) {
            const QChar c = text[i];
            if (c == u'#') {
                part.id = true;
                i = nameEnd(text, i + 1);
            } else if (c == u'.') {
                ++part.checks;
                i = nameEnd(text, i + 1);
            } else if (c == u'[') {
                i = attributeTest(text, i, part, selector);
            } else if (c == u'(') {
                i = closing(text, i, u'(', u')');
            } else if (c == u'"' || c == u'\'') {
                i = HtmlSelector::stringEnd(text, i);
            } else {
                ++i;  // a pseudo-class's colon and name, or what the reader does not know
            }
        }
    }
    selector.lastChecks = part.checks;
    selector.lastSearched = part.searched;
    if (!part.id)
        selector.element = part.element;
    return selector;
}
