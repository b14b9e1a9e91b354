#pragma once

#include "framework/controls/selectallarea.h"
#include "model/project/onebasedlist.h"
#include "model/project/qvmethod.h"

#include <QPointer>
#include <QStringList>

class ChoicesWindow;
class ProjectDocument;
class QTextBlock;

// The text area in which the author writes a script. Besides what every
// editor text area does, Tab completes the word that begins a statement
// (at once, or from a floating list of candidates), Return re-indents the
// whole script, and Backspace on a line of indentation alone removes the
// line. Every other key, click or change of the selection closes the list.
class ScriptArea : public SelectAllArea {
    Q_OBJECT
public:
    explicit ScriptArea(QWidget* parent = nullptr);
    ~ScriptArea() override;

    // The open completion list, or none.
    QPointer<ChoicesWindow> myCW;

    // The document whose project's methods complete too; not owned, none
    // completes the language's own words only.
    void setDocument(const ProjectDocument* document) { document_ = document; }

    // Closes the completion list, when one is open.
    void DestroyMyCW();
    // The key handling: true when the key is fully handled, false when the
    // text area then applies it in its ordinary way.
    bool Event_KeyDown(QKeyEvent* event);
    // Replaces the completion prefix before the caret on its line (and any
    // blanks between it and the caret) with the word and one blank.
    void ReplacePrefix(const QString& word);

    // The candidates of the latest completion, in the word list's order.
    const QStringList& choices() const { return MyChoices; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void NarrowChoices(const QString& prefix);
    void TabCompletion();
    void OpenChoices(const QString& prefix);
    void ReindentOnReturn();
    void RemoveIndentationLine();
    // The line that holds the character just before the caret.
    QTextBlock caretLine() const;

    const OneBasedList<QVMethodPtr>& projectMethods() const;

    QStringList MyChoices;
    const ProjectDocument* document_ = nullptr;
};
