/*
 * A card editor without a window, for tests of the shell. It installs itself as the CardEditor
 * when built and removes itself when destroyed, so shell code that goes through CardEditor reaches
 * it while it lives. Its flags are public for a test to set or read, and the main requests are
 * added to calls in the order they arrive. openWith and CloseMeUp keep the project and the open
 * flag in step.
 */
#pragma once

#include "framework/dialogtools.h"
#include "model/generalmethods.h"
#include "shell/cardeditor.h"

#include <QStringList>

// The card editor window as the shell sees it: open or not, a project, the
// changed flag, and the save question when asked to close.
class FakeCardEditor : public CardEditor {
public:
    FakeCardEditor() { CardEditor::install(this); }
    // Installs null without asking who is installed, so only one of these objects should live at a
    // time.
    ~FakeCardEditor() override { CardEditor::install(nullptr); }

    // A project open in the window.
    void openWith(ProjectPtr opened)
    {
        // Leaves no entry in calls, unlike openProject, so the preparation of a test does not show
        // up in its record.
        project_ = std::move(opened);
        open = true;
    }

    bool MainWinOpen() const override { return open; }
    bool Running() const override { return running; }
    // An unchanged project closes without a question. Otherwise "cancel" keeps it open, "don't
    // save" closes it, and any other answer saves first and closes only if the save returns true,
    // so a failed save loses nothing.
    void Close() override
    {
        calls << QStringLiteral("Close");
        if (!altered) {
            CloseMeUp();
            return;
        }
        // The project pointer is tested first, so both a missing project and one without a
        // document are asked about as untitled.
        const QString name = project_ && !project_->MyDocument.isNull() ? project_->MyDocument.Name()
                                                                         : QStringLiteral("Untitled Project");
        const QString answer = DialogTools::AskSaveChanges(name);
        if (answer.compare(QLatin1String("cancel"), Qt::CaseInsensitive) == 0)
            return;
        if (answer.compare(QLatin1String("don't save"), Qt::CaseInsensitive) == 0 || GeneralMethods::save())
            CloseMeUp();
    }
    bool GetAltered() const override { return altered; }
    qint32 card() const override { return shownCard; }
    void setDisregardAlterations(bool on) override { disregard = on; }
    void Show() override { calls << QStringLiteral("Show"); }
    void EditGameSetup() override { calls << QStringLiteral("EditGameSetup"); }
    void DefaultPos() override { calls << QStringLiteral("MainWin.DefaultPos"); }
    void RunGame(qint32 card, bool allowAutoSave) override
    {
        // The flag is written as a number: RunGame(3, true) adds "RunGame 3 1".
        calls << QStringLiteral("RunGame %1 %2").arg(card).arg(allowAutoSave);
    }
    void GoToCard(int card) override { calls << QStringLiteral("GoToCard %1").arg(card); }
    void ScriptWindow(qint32 card) override { calls << QStringLiteral("ScriptWindow %1").arg(card); }

    ProjectPtr project() const override { return project_; }
    void CloseMeUp() override
    {
        calls << QStringLiteral("CloseMeUp");
        project_.reset();
        open = false;
        // Set directly, because SetAltered would leave the flag as it is while disregard is on.
        altered = false;
    }
    void openProject(ProjectPtr opened) override
    {
        calls << QStringLiteral("openProject");
        openWith(std::move(opened));
    }
    void showMediaLibrary() override {}
    bool GlobalScriptsOpen() const override { return false; }
    void refreshGlobalScripts() override {}
    void showWindow() override {}
    // While disregard is on, setting and clearing are both ignored; this also holds for the change
    // that SaveTextData reports.
    void SetAltered(bool changed) override
    {
        if (!disregard)
            altered = changed;
    }
    void SaveTextData() override
    {
        calls << QStringLiteral("SaveTextData");
        SetAltered(true);
    }
    void SetMainWinTitle() override {}

    bool open = false;
    bool running = false;
    bool altered = false;
    bool disregard = false;
    qint32 shownCard = 1;
    QStringList calls;

private:
    ProjectPtr project_;
};
