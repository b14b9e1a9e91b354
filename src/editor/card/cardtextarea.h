#pragma once

#include "framework/styledtextarea.h"

// The card editor's card text area. Its copies carry the styled text in the
// form the card stores, besides the plain text other programs see, so a copy
// pasted or dropped back keeps every style; another program's rich text is
// brought to the card text's styles as it lands.
class CardTextArea : public StyledTextArea {
    Q_OBJECT
public:
    // The clipboard format of the styled text: its RTF.
    static const QString MimeType;

    explicit CardTextArea(QWidget* parent = nullptr);

protected:
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};
