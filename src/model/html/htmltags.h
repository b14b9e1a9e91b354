#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

// One tag of HTML as HtmlTags reads it.
struct HtmlTag
{
    enum Kind { Start, End, Comment };
    // Views of the HTML the tag was read from.
    struct Attribute
    {
        QStringView name;
        QStringView value;
        qsizetype valueBegin = -1;  // the whole value, quotes included
        qsizetype valueEnd = -1;
    };

    explicit HtmlTag(Kind kind, QString name = QString()) : kind(kind), name(std::move(name)) {}

    Kind kind;
    QString name;  // in lower case
    qsizetype begin = 0;  // at '<'
    qsizetype end = 0;  // after '>'
    bool selfClosing = false;
    QList<Attribute> attributes;
    // The end of the text inside a script, style, title or textarea element,
    // which is not markup; the end of the start tag for other elements.
    qsizetype contentEnd = 0;

    const Attribute* attribute(QLatin1StringView name) const;
    QString value(QLatin1StringView name) const;
    bool isVoid() const;
};

// Reads the tags of HTML in order, each character once. The text between
// two tags is the caller's. A tag left open at the end of the HTML ends the
// reading: as in a browser, nothing after it is markup or text.
class HtmlTags
{
public:
    explicit HtmlTags(const QString& html) : html_(html) {}

    std::optional<HtmlTag> next();
    // Where the text after the last tag read ends: the end of the HTML, or
    // the tag left open there.
    qsizetype textEnd() const { return textEnd_; }

private:
    std::optional<HtmlTag> startTag(qsizetype at);
    std::optional<HtmlTag> endTag(qsizetype at);

    const QString& html_;
    qsizetype at_ = 0;
    qsizetype textEnd_ = -1;
};
