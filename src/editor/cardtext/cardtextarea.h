#pragma once

#include "framework/controls/styledtextarea.h"
#include "framework/graphics/fontfamilies.h"
#include "model/files/fieldlimits.h"
#include "model/text/styledtext.h"

#include <functional>
#include <limits>
#include <optional>
#include <utility>

class StyledTextStyle;
struct ProblemReport;

// The card editor's card text area. Its copies carry the styled text in the
// form the card stores, besides the plain text other programs see, so a copy
// pasted or dropped back keeps every style; another program's rich text (RTF,
// HTML) and dropped or pasted RTF files are brought to the card text's styles
// as they land; other files are refused. Nothing but the pasted or dropped
// data and those RTF files is read. Text whose stored form would outgrow what
// a card stores is refused as it comes (typed, pasted, dropped or restyled):
// the text stays as it was. A refusal, and what a paste or drop could not
// take, is told once: refusals while a message waits or shows, and a held
// key's repeats after it was told, only sound. While it has the keyboard
// focus the area takes the Edit menu's commands on its text.
class CardTextArea : public StyledTextArea {
    Q_OBJECT
public:
    // The clipboard format of the styled text: its RTF.
    static const QString MimeType;
    // The largest stored form (RTF) of a card's text.
    static constexpr qint64 MaxStoredSize = FieldLimits::Word;

    explicit CardTextArea(QWidget* parent = nullptr);

    // The size of the stored form of the text; once it passes cap, some
    // size past cap, counted no further.
    static qsizetype storedSize(const QTextDocument& text, qsizetype cap = std::numeric_limits<qsizetype>::max());
    // Makes the edit as one step, unless the stored form would then be too
    // large and larger than before: then the step is taken back, tooLong
    // follows, and the answer is false.
    bool editWithin(const std::function<void()>& edit);

signals:
    // Text was refused for the size of its stored form; sent after the
    // event that brought it, and not again while its receiver runs.
    void tooLong();

protected:
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    struct Brought {
        QList<StyledText> texts;
        // What it could not bring was told, or refused.
        bool told = false;
    };
    // What the data brings, each text landing in the landing style.
    Brought textsOf(const QMimeData& source, const StyledTextStyle& landing);
    // What a drop brings: another program's drag is read within a paste's
    // bounds, and a drop that brings nothing is told.
    Brought droppedBy(const QMimeData& source, const StyledTextStyle& landing);
    // The most characters that text added could have and still be stored.
    qsizetype room() const;
    // Whether the texts could never fit, wherever they land: what they take
    // stored is larger than what a card stores, and than the text already
    // holds. Told without a copy of the text.
    bool neverFit(const QList<StyledText>& texts) const;
    // Whether the text fits once the edit is made to a copy of it, the
    // copy's cursor holding this area's selection.
    bool fitsAfter(const std::function<void(QTextCursor&)>& edit) const;
    // Whether typing the text at the cursor keeps the text fitting.
    bool fitsTyped(const QString& typed);
    void refuse();
    // Whether the key press repeats a held key.
    bool repeats(const QKeyEvent& press) const;
    // The texts of the files the data names, read as one action; what
    // could not be read is told after it, and when their text could never be
    // stored, none is taken and the drop or paste is refused.
    QList<StyledText> readFiles(const QMimeData& source, const StyledTextStyle& landing);
    void tell(const ProblemReport& problem);

    // At least the stored size of the text as it is while that is within
    // the limit, else some size past the limit; none when not known. Typing
    // that joins the run beside the cursor adds its characters' escaped
    // size; any other change forgets it.
    std::optional<qsizetype> ceiling_;
    // The texts of the drop being made, already found to fit, and their
    // fonts' families found then.
    struct Dropped
    {
        QList<StyledText> texts;
        FontFamilies families;
    };
    std::optional<Dropped> dropped_;
    // A message waits or shows.
    bool telling_ = false;
    // The key being handled is a held key's repeat; a refusal was told since
    // the key went down.
    bool repeatingKey_ = false;
    bool toldSinceKeyDown_ = false;
    // The last key released and when.
    std::pair<int, quint64> released_{0, 0};
};
