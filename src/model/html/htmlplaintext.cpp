#include "model/html/htmlplaintext.h"

#include "model/html/htmltags.h"

#include <QStringList>
#include <optional>

namespace {

bool isBlock(const QString& name)
{
    static const QStringList names = {
        QStringLiteral("address"), QStringLiteral("article"), QStringLiteral("aside"), QStringLiteral("blockquote"),
        QStringLiteral("caption"), QStringLiteral("dd"),      QStringLiteral("div"),   QStringLiteral("dl"),
        QStringLiteral("dt"),      QStringLiteral("figcaption"), QStringLiteral("figure"), QStringLiteral("footer"),
        QStringLiteral("form"),    QStringLiteral("h1"),      QStringLiteral("h2"),    QStringLiteral("h3"),
        QStringLiteral("h4"),      QStringLiteral("h5"),      QStringLiteral("h6"),    QStringLiteral("header"),
        QStringLiteral("hr"),      QStringLiteral("li"),      QStringLiteral("main"),  QStringLiteral("nav"),
        QStringLiteral("ol"),      QStringLiteral("p"),       QStringLiteral("pre"),   QStringLiteral("section"),
        QStringLiteral("table"),   QStringLiteral("tr"),      QStringLiteral("ul"),
    };
    return names.contains(name);
}

// The character a reference at text[at] == '&' stands for, and its length.
std::optional<std::pair<QString, qsizetype>> reference(QStringView text, qsizetype at)
{
    static const std::pair<const char*, char16_t> named[] = {
        {"amp", u'&'}, {"lt", u'<'}, {"gt", u'>'}, {"quot", u'"'}, {"apos", u'\''}, {"nbsp", u'\u00A0'},
    };
    constexpr qsizetype longest = 10;
    const qsizetype end = text.sliced(at, qMin(longest, text.size() - at)).indexOf(u';');
    if (end < 2)
        return std::nullopt;
    const QStringView name = text.sliced(at + 1, end - 1);
    if (name.startsWith(u'#')) {
        bool ok = false;
        const bool hex = name.size() > 1 && (name[1] == u'x' || name[1] == u'X');
        const uint code = name.sliced(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
        if (!ok)
            return std::nullopt;
        if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000))
            return std::pair{QString(QChar::ReplacementCharacter), end + 1};
        const char32_t character = code;
        return std::pair{QString::fromUcs4(&character, 1), end + 1};
    }
    for (const auto& [entity, character] : named) {
        if (name == QLatin1String(entity))
            return std::pair{QString(QChar(character)), end + 1};
    }
    return std::nullopt;
}

class PlainText
{
public:
    void addText(QStringView text, bool preformatted)
    {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c == u'&') {
                if (const auto found = reference(text, i)) {
                    addCharacters(found->first, preformatted);
                    i += found->second - 1;
                    continue;
                }
            }
            addCharacters(QStringView(&c, 1), preformatted);
        }
    }

    // A paragraph, list item or table row ends or starts here.
    void endBlock() { lineEndPending_ = true; }

    void breakLine()
    {
        flushLineEnd();
        chopSpace();
        text_ += u'\n';
    }

    // A table cell starts; the first of a row starts a line.
    void startCell(bool first)
    {
        if (first) {
            flushLineEnd();
            return;
        }
        lineEndPending_ = false;
        chopSpace();
        text_ += u'\t';
    }

    QString take()
    {
        chopSpace();
        return std::move(text_);
    }

private:
    void addCharacters(QStringView characters, bool preformatted)
    {
        for (const QChar c : characters) {
            if (preformatted && (c == u'\n' || c == u'\t' || c == u' ')) {
                flushLineEnd();
                text_ += c;
            } else if (c.isSpace() && c != QChar::Nbsp) {
                const bool lineStart = text_.isEmpty() || text_.endsWith(u'\n') || text_.endsWith(u'\t');
                if (!preformatted && !lineStart && !text_.endsWith(u' '))
                    text_ += u' ';
            } else if (c.unicode() >= 0x20) {
                flushLineEnd();
                text_ += c;
            }
        }
    }

    void flushLineEnd()
    {
        if (lineEndPending_ && !text_.isEmpty() && !text_.endsWith(u'\n')) {
            chopSpace();
            text_ += u'\n';
        }
        lineEndPending_ = false;
    }

    void chopSpace()
    {
        if (text_.endsWith(u' '))
            text_.chop(1);
    }

    QString text_;
    bool lineEndPending_ = false;
};

}  // namespace

QString HtmlPlainText::text(const QString& html)
{
    PlainText out;
    int preformatted = 0;
    int cellsInRow = 0;
    qsizetype textStart = 0;
    HtmlTags tags(html);
    while (const std::optional<HtmlTag> tag = tags.next()) {
        out.addText(QStringView(html).sliced(textStart, tag->begin - textStart), preformatted > 0);
        textStart = tag->contentEnd;
        if (tag->kind == HtmlTag::Comment)
            continue;
        const bool start = tag->kind == HtmlTag::Start;
        if (tag->name == QLatin1String("pre"))
            preformatted = qMax(0, preformatted + (start ? 1 : -1));
        if (tag->name == QLatin1String("tr") && start)
            cellsInRow = 0;
        if (tag->name == QLatin1String("br") && start)
            out.breakLine();
        else if ((tag->name == QLatin1String("td") || tag->name == QLatin1String("th")) && start)
            out.startCell(cellsInRow++ == 0);
        else if (isBlock(tag->name))
            out.endBlock();
    }
    out.addText(QStringView(html).sliced(textStart, tags.textEnd() - textStart), preformatted > 0);
    return out.take();
}
