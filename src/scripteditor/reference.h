#pragma once

#include "framework/windows/window.h"
#include "framework/windows/windowslot.h"

#include <QStringList>
#include <functional>

struct ScriptEditorSettings;
class HelpEditField;
class QLabel;
class QScrollBar;
class QTreeWidget;
class QTreeWidgetItem;
class ReferenceTexts;
class SelectAllField;

// The scripting reference: a tree of the introduction and the topics with
// their entries, the selected entry in the entry view, and a search field.
// Its owner keeps it in a window slot; closing it ends it, stores its
// placement in the preferences and has them written.
class Reference : public Window {
    Q_OBJECT
public:
    // The texts are not owned and outlive the window; the settings (the
    // window's place) are the script editors'; writePreferences writes the
    // preferences file (none writes nothing).
    Reference(const ReferenceTexts& texts, ScriptEditorSettings& settings, std::function<void()> writePreferences = {});

    // The topics in the tree's order, after "Introduction".
    static const QStringList& Topics();

    // The slot's window (opened over the texts when none is), brought to
    // the front.
    static Reference* ShowReference(WindowSlot<Reference>& slot, const ReferenceTexts& texts,
                                    ScriptEditorSettings& settings, std::function<void()> writePreferences);

    QTreeWidget* ListBox1; // the topics
    HelpEditField* EditField1; // the entry shown
    SelectAllField* EditField2; // the search text
    QLabel* StaticText1; // "Search:"
    QScrollBar* ScrollBar1; // the entry's horizontal scroll bar

    // Runs the search for the search field's text and shows the outcome.
    void Search();
    void DefaultMsg();
    void MinSearch();
    // The reference names that the latest search found.
    const QStringList& results() const { return Results; }

protected:
    void Open() override;
    void Close() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Expands the topic of the target and selects its item's row.
    void FollowLink(const QString& target);
    void fillTree();
    void expandRow(QTreeWidgetItem* topic);
    // The names' column is as wide as the list, or as its longest shown name.
    void fitTopicColumn();
    void showSelection();
    void writeLine(const QString& message);
    void writeResults(const QString& query);
    void layoutControls();
    void Event_EnableMenuItems();
    QList<QTreeWidgetItem*> visibleRows() const;

    const ReferenceTexts& texts_;
    ScriptEditorSettings& settings_;
    std::function<void()> writePreferences_;
    QWidget* content_;
    QStringList Results;
    // Counts the searches begun, so that a search knows when a newer one began.
    quint64 searchRuns_ = 0;
};
