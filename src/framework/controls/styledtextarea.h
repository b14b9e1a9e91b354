#pragma once

#include <QTextEdit>
#include <memory>

class QMimeData;
class QTextDocument;

// A rich text area that also draws the shadow style: behind the characters
// whose format has ShadowProperty set it draws a lighter copy of them,
// ShadowOffset pixels to the right and down. A paste or a drop takes only
// the text it offers, and its HTML while the area accepts rich text; whether
// another program's clipboard offers them is told without waiting on it. A
// drop that brings neither is not accepted (TextDrop).
class StyledTextArea : public QTextEdit {
    Q_OBJECT
public:
    static constexpr int ShadowProperty = QTextFormat::UserProperty + 0x5603;
    static constexpr int ShadowOffset = 2;

    explicit StyledTextArea(QWidget* parent = nullptr);
    ~StyledTextArea() override;

    // The copy that paints the shadows: only shadowed characters are
    // visible in it. Null while the text has no shadowed character.
    const QTextDocument* shadowDocument();

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuildShadow();

    // The text of the drop being made, read before the area's own drop.
    std::unique_ptr<QMimeData> dropped_;
    std::unique_ptr<QTextDocument> shadow_;
    bool shadowStale_ = true;
};
