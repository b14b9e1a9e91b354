#pragma once

#include "framework/controls/styledtextarea.h"

class StyledText;
class StyledTextStyle;

// The card editor's card text area. Its copies carry the styled text in the
// form the card stores, besides the plain text other programs see, so a copy
// pasted or dropped back keeps every style; another program's rich text (RTF,
// HTML) and dropped RTF files are brought to the card text's styles as they
// land. Nothing but the pasted or dropped data and dropped RTF files is read.
class CardTextArea : public StyledTextArea {
    Q_OBJECT
public:
    // The clipboard format of the styled text: its RTF.
    static const QString MimeType;
    // The largest RTF file that a drop reads.
    static constexpr qint64 MaxDroppedFileSize = 16 * 1024 * 1024;

    explicit CardTextArea(QWidget* parent = nullptr);

protected:
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The dropped RTF files read, in order; a file that cannot be read is
    // reported after the drop.
    QList<StyledText> readFiles(const QList<QUrl>& files, const StyledTextStyle& landing);
    void reportUnread(const QStringList& names);
};
