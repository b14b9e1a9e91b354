/*
 * Takes the place of the real editor windows in tests of the shell: the methods overridden here
 * open nothing and write their name to calls in the order they arrive. Two optional hooks let a
 * test act in the middle of a call. The record is written before the hook runs, so a hook that
 * reads calls finds the current entry there.
 */
#pragma once

#include "framework/files/folderitem.h"
#include "shell/editorwindows.h"

#include <QStringList>
#include <functional>

// Records which windows the shell asks for; handed to the application object.
class FakeEditorWindows : public EditorWindows {
public:
    void ShowNewGameModal() override
    {
        calls << QStringLiteral("ShowNewGameModal");
        // The hook runs inside the call, so its work is done when the modal request returns.
        // Calling an empty std::function would throw, hence the test.
        if (onNewGame)
            onNewGame();
    }
    void ShowNewGame() override { calls << QStringLiteral("ShowNewGame"); }
    void CloseNewGame() override { calls << QStringLiteral("CloseNewGame"); }
    void ShowCompileSetup(const CompiledTables&) override
    {
        calls << QStringLiteral("ShowCompileSetup");
    }
    void ShowReference() override { calls << QStringLiteral("ShowReference"); }
    void ShowGlobalScriptEditor() override { calls << QStringLiteral("ShowGlobalScriptEditor"); }
    void RefreshGlobalScriptEditor() override { calls << QStringLiteral("RefreshGlobalScriptEditor"); }
    // Only the file name is recorded, as in "ImportSprite Ball.png", so an expected entry does not
    // depend on the folder.
    void ImportSprite(const FolderItem& file) override { calls << QStringLiteral("ImportSprite ") + file.Name(); }
    void RefreshToolbar() override { calls << QStringLiteral("RefreshToolbar"); }
    void ToolbarDefaultPos() override { placed(QStringLiteral("ToolbarWin.DefaultPos")); }
    void InformationDefaultPos() override { placed(QStringLiteral("Information.DefaultPos")); }
    void PropertiesDefaultPos() override { placed(QStringLiteral("PropertiesEditor.DefaultPos")); }
    void MediaDefaultPos() override { placed(QStringLiteral("MediaManager.DefaultPos")); }

    QStringList calls;
    // What the new-project dialog does before it closes.
    std::function<void()> onNewGame;
    // Called as each palette is placed.
    std::function<void(const QString&)> onDefaultPos;

private:
    // The hook receives the same text that was recorded, so a single hook can tell the palettes
    // apart.
    void placed(const QString& call)
    {
        calls << call;
        if (onDefaultPos)
            onDefaultPos(call);
    }
};
