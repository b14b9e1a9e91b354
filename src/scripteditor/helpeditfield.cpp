/*
 * Shows one scripting reference entry as styled read-only text and turns a click or selection on a
 * related item into a signal. LoadFromString walks the entry line by line, sets the style for the
 * next piece and appends it at the end, while writeRelated records link texts and targets in two
 * parallel lists. Links are recognised later by their look alone, bold and underlined together, so
 * other text written here must not combine the two. Event_SelChange then widens the caret or
 * selection to the whole link and looks its text up in those lists.
 */
#include "scripteditor/helpeditfield.h"

#include "framework/dialogs/dialogtools.h"
#include "framework/graphics/fontmapper.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {
const QString lineEnd = QStringLiteral("\n");

// Compares the whole line, ignoring case but without trimming, so a marker with a trailing space
// counts as ordinary text.
bool isMarker(const QString& line, QLatin1String marker)
{
    return line.compare(marker, Qt::CaseInsensitive) == 0;
}

enum class Section { Explanation, ExpectExamples, Examples, ExpectRelated, Related, Done };

struct RelatedItem {
    QString link;
    QString kind;
    QString target;
};

// Accepts two forms. "Beep, command, x" gives link "Beep", kind "command" and target "x"; with
// only two fields the target is empty. A line without ", " is read between its first and second
// colon: "a:Beep command" gives link "Beep", kind "command" and the whole line as target.
RelatedItem splitRelated(const QString& line)
{
    const QStringList fields = line.split(QStringLiteral(", "));
    if (fields.size() > 1)
        return {fields[0], fields[1], fields.size() > 2 ? fields[2] : QString()};
    const QString item = line.section(QLatin1Char(':'), 1, 1);
    const QString kind = item.section(QLatin1Char(' '), -1);
    const qsizetype cut = item.indexOf(QLatin1Char(' ') + kind);
    return {cut >= 0 ? item.left(cut) : item, kind, line};
}
}

HelpEditField::HelpEditField(QWidget* parent) : SelectAllArea(parent)
{
    // This view's own selection handling replaces the area's.
    disconnect(this, &QPlainTextEdit::cursorPositionChanged, this, nullptr);
    disconnect(this, &QPlainTextEdit::selectionChanged, this, nullptr);
    // Connected after the disconnects, which would otherwise drop these connections too. One click
    // can raise both signals; the handler copes by remembering the range it last selected.
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &HelpEditField::Event_SelChange);
    connect(this, &QPlainTextEdit::selectionChanged, this, &HelpEditField::Event_SelChange);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setReadOnly(true);
    setFont(layoutFont(QStringLiteral("System"), 13));
    QPalette colours = palette();
    // ClearText resets the text colour to black, so the background is fixed to white rather than
    // left to the desktop's palette.
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    setPalette(colours);
    ClearText();
}

QFont HelpEditField::layoutFont(const QString& name, int pixels)
{
    QFont font(FontMapper::family(name));
    font.setPixelSize(pixels);
    return font;
}

// Like the other style setters, changes only style_, which SelText gives to text appended
// afterwards. Text already written keeps its look, and a setting holds until it is changed or
// ClearText resets it.
void HelpEditField::SelTextFont(const QString& font)
{
    style_.setFontFamilies({FontMapper::family(font)});
}

void HelpEditField::SelTextSize(int size)
{
    // Set as a raw property because QTextCharFormat has a setter for point sizes only.
    style_.setProperty(QTextFormat::FontPixelSize, size);
}

void HelpEditField::SelBold(bool on)
{
    style_.setFontWeight(on ? QFont::Bold : QFont::Normal);
}

void HelpEditField::SelItalic(bool on)
{
    style_.setFontItalic(on);
}

void HelpEditField::SelUnderline(bool on)
{
    style_.setFontUnderline(on);
}

void HelpEditField::SelTextColor(const QColor& colour)
{
    style_.setForeground(colour);
}

// Appends at the end wherever the caret was, then moves the caret behind the new text, which
// triggers the selection signals.
void HelpEditField::SelText(const QString& text)
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text, style_);
    setTextCursor(cursor);
}

void HelpEditField::ClearText()
{
    // Forgets the selected link first: a link at the same positions in the next text would
    // otherwise be taken for the one already handled.
    linkStart_ = linkEnd_ = -1;
    clear();
    style_ = QTextCharFormat();
    SelTextFont(QStringLiteral("System"));
    SelTextSize(13);
    SelBold(false);
    SelItalic(false);
    SelUnderline(false);
    SelTextColor(Qt::black);
}

// The formatting comes from the HTML; style_ plays no part in it.
void HelpEditField::SetStyledText(const QString& html)
{
    ClearText();
    QTextCursor cursor(document());
    cursor.insertHtml(html);
    ScrollToTop();
}

void HelpEditField::ScrollToTop()
{
    moveCursor(QTextCursor::Start);
    verticalScrollBar()->setValue(0);
}

void HelpEditField::LoadFromString(const QString& entry)
{
    URLs.clear();
    URLTriggers.clear();
    ClearText();
    // SelText leaves the caret right behind what it wrote. Without this flag, a link just written
    // would be treated as if the user had picked it.
    supress = true;
    // Splitting an empty string would yield one empty line; an empty entry is to give no lines and
    // leave the view blank.
    const QStringList lines = entry.isEmpty() ? QStringList() : entry.split(lineEnd);
    const int count = int(lines.size());
    Section section = Section::Explanation;
    bool itemWritten = false;
    for (int number = 1; number <= count; ++number) {
        const QString& line = lines[number - 1];
        // The first three lines form the heading: "Beep", "x" and "integer" become "Beep x as
        // integer", with the second part in italics. Empty second or third lines add nothing.
        if (number == 1) {
            SelTextFont(QStringLiteral("System"));
            SelTextSize(13);
            SelBold(true);
            SelText(line);
        } else if (number == 2) {
            SelItalic(true);
            if (!line.isEmpty())
                SelText(QLatin1Char(' ') + line);
        } else if (number == 3) {
            SelItalic(false);
            if (!line.isEmpty())
                SelText(QStringLiteral(" as ") + line);
        } else if (number == 4) {
            if (!isMarker(line, QLatin1String("<explanation>"))) {
                DialogTools::Fatal(QStringLiteral("Parsing error: <explanation> expected."));
                return;
            }
            SelTextFont(QStringLiteral("SmallSystem"));
            SelTextSize(11);
            // Still bold from the first line. The line ends written at 3 pixels keep the gap below
            // the heading small.
            SelText(lineEnd + lineEnd + QStringLiteral("Explanation"));
            SelTextSize(3);
            SelText(lineEnd + lineEnd);
            SelTextSize(11);
        } else {
            switch (section) {
            case Section::Explanation:
            case Section::Examples:
                if (isMarker(line, section == Section::Explanation ? QLatin1String("</explanation>")
                                                                   : QLatin1String("</examples>"))) {
                    section = section == Section::Explanation ? Section::ExpectExamples : Section::ExpectRelated;
                } else {
                    // Ends the bold of the section heading; blank lines in the entry are kept as
                    // blank lines.
                    SelBold(false);
                    SelText(line + lineEnd);
                }
                break;
            case Section::ExpectExamples:
                if (!isMarker(line, QLatin1String("<examples>"))) {
                    DialogTools::Fatal(QStringLiteral("Parsing error: <examples> expected."));
                    return;
                }
                SelBold(true);
                SelText(lineEnd + QStringLiteral("Examples"));
                SelTextSize(4);
                SelText(lineEnd + lineEnd);
                SelTextSize(10);
                SelTextFont(QStringLiteral("Monaco"));
                section = Section::Examples;
                break;
            case Section::ExpectRelated:
                if (!isMarker(line, QLatin1String("<related>"))) {
                    DialogTools::Fatal(QStringLiteral("Parsing error: <related> expected."));
                    return;
                }
                SelTextFont(QStringLiteral("SmallSystem"));
                SelTextSize(11);
                SelBold(true);
                SelText(lineEnd + QStringLiteral("Related Items"));
                SelTextSize(3);
                SelText(lineEnd + lineEnd);
                SelTextSize(11);
                section = Section::Related;
                break;
            case Section::Related:
                if (isMarker(line, QLatin1String("</related>"))) {
                    if (!itemWritten) {
                        SelBold(false);
                        SelText(QStringLiteral("None."));
                    }
                    section = Section::Done;
                } else {
                    writeRelated(line, number, count);
                    itemWritten = true;
                }
                break;
            case Section::Done:
                // Whatever follows the closing marker is ignored.
                break;
            }
        }
    }
    ScrollToTop();
    supress = false;
}

// Appends one link and its kind, adding one element to each list so that the same index fits both.
// The plain text after the link also separates it from the next one, since Event_SelChange stops
// widening there.
void HelpEditField::writeRelated(const QString& line, int lineNumber, int lineCount)
{
    const RelatedItem item = splitRelated(line);
    SelBold(true);
    SelUnderline(true);
    SelTextColor(QColor(0, 0, 255));
    SelText(item.link);
    URLTriggers.append(item.link);
    SelBold(false);
    SelUnderline(false);
    SelTextColor(QColor(0, 0, 0));
    SelText(QLatin1Char(' ') + item.kind);
    URLs.append(item.target);
    if (lineNumber < lineCount - 1)
        SelText(QStringLiteral(", "));
}

// Emits the same signal as a picked link, without looking the text up in the lists.
void HelpEditField::ClickLink(const QString& linkText, const QString& target)
{
    emit ClickedLink(linkText, target);
}

bool HelpEditField::isLinkStyle(const QTextCharFormat& format)
{
    return format.fontWeight() >= QFont::Bold && format.fontUnderline();
}

// Finds the style of the character that starts at this document position by searching the runs of
// its paragraph.
QTextCharFormat HelpEditField::formatAt(int position) const
{
    const QTextBlock block = document()->findBlock(position);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        if (it.fragment().contains(position))
            return it.fragment().charFormat();
    }
    // A line end has no style of its own.
    return QTextCharFormat();
}

void HelpEditField::Event_SelChange()
{
    if (supress || examining_)
        return;
    const QTextCursor cursor = textCursor();
    // The count includes the document's final paragraph end, which is no readable character.
    const int length = document()->characterCount() - 1;
    int start = cursor.selectionStart();
    int end = cursor.selectionEnd();
    // The link this handler selected itself, reported again by the control.
    if (start == linkStart_ && end == linkEnd_)
        return;
    // A selection counts only if it lies wholly within link text; one other character in it leaves
    // the selection as the user made it.
    if (start < end) {
        for (int i = start; i < end; ++i) {
            if (!isLinkStyle(formatAt(i)))
                return;
        }
    } else if (start < length && isLinkStyle(formatAt(start))) {
        end = start + 1;
    } else if (start > 0 && isLinkStyle(formatAt(start - 1))) {
        // The caret stands just behind a link. At 27, after a link covering 20 to 26, this gives
        // the range 26 to 27, which the loops below widen to 20 to 27.
        end = start--;
    } else {
        return;
    }
    while (start > 0 && isLinkStyle(formatAt(start - 1)))
        --start;
    while (end < length && isLinkStyle(formatAt(end)))
        ++end;

    // setTextCursor reports the new selection while it is still running; the flag keeps that from
    // re-entering this handler.
    examining_ = true;
    linkStart_ = start;
    linkEnd_ = end;
    QTextCursor link(document());
    link.setPosition(start);
    link.setPosition(end, QTextCursor::KeepAnchor);
    setTextCursor(link);
    examining_ = false;

    const QString text = link.selectedText();
    // The first match wins, so two items with the same text both lead to the first one's target.
    // Link-styled text with no entry in the lists is selected but reports nothing.
    for (int i = 0; i < URLTriggers.size() && i < URLs.size(); ++i) {
        if (URLTriggers[i].compare(text, Qt::CaseInsensitive) == 0) {
            emit ClickedLink(text, URLs[i]);
            return;
        }
    }
}
