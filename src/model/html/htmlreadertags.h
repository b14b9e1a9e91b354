#pragma once

#include <QString>
#include <optional>

// One tag of HTML as the rich text reader reads it.
struct HtmlReaderTag
{
    enum Kind { Start, End, Comment };

    Kind kind = Comment;
    QString name;  // in lower case; may be empty or start with any character
    qsizetype begin = 0;  // at '<'
    qsizetype end = 0;  // after its '>', or the end of the HTML
    bool closed = false;  // a start tag with a '/' after its attributes
    qint64 attributes = 0;  // those the reader keeps: the ones with a value
    qint64 characters = 0;  // of their values
    qint64 styleCharacters = 0;  // of its style attribute's value, which the reader parses as a style sheet
};

// Reads the tags of HTML as the rich text reader does, which is not as a
// browser does: every '<' starts a tag whatever follows it, so that the
// text of style, title and textarea elements holds tags too; a tag's name
// is the word after it, spaces allowed before; a start tag lasts up to the
// next '>' after its attributes; a quote left open takes the rest of the
// HTML. Each character is read once.
class HtmlReaderTags
{
public:
    explicit HtmlReaderTags(const QString& html) : html_(html) {}

    std::optional<HtmlReaderTag> next();

private:
    // The word at at_, as the reader takes a name or a value: quoted, or up
    // to a space, '<', '=', '>' or "/>". Its length; at_ moves past it.
    qsizetype word();
    // A word without its quotes, and a name in lower case.
    QStringView unquoted(qsizetype start, qsizetype length) const;
    QString name(qsizetype start, qsizetype length) const;
    void skipSpace();
    void skipPast(QChar c);
    void startTag(HtmlReaderTag& tag);

    const QString& html_;
    qsizetype at_ = 0;
};
