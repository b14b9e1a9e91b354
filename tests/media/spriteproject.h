#pragma once

#include "editor/card/mainwin.h"
#include "editor/testeditorsettings.h"
#include "framework/core/platform.h"
#include "framework/windows/windowslot.h"
#include "media/manager/mediamanager.h"
#include "model/project/projectdocument.h"
#include "support/scripteddialogs.h"
#include "support/openwindow.h"

#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <initializer_list>

// A picture of one colour, with a mask of one grey level when level >= 0.
inline QVSpritePtr solidSprite(const char* name, int width, int height, QRgb colour = qRgb(200, 30, 30),
                               int maskLevel = -1)
{
    auto sprite = std::make_shared<QVSprite>();
    sprite->Name = name;
    sprite->MyPicture = Picture::create(width, height);
    sprite->MyPicture->image().fill(colour);
    if (maskLevel >= 0) {
        sprite->MyMask = Picture::create(width, height);
        sprite->MyMask->image().fill(qRgb(maskLevel, maskLevel, maskLevel));
    }
    return sprite;
}

// The card editor window holding a project with the given sprites, the
// document holding the same project; every window is closed afterwards.
// Files go to a folder of the test's own.
class SpriteProjectTest : public ::testing::Test {
protected:
    SpriteProjectTest() { Platform::overrides().mainScreenSize = QSize(1280, 1024); }
    ~SpriteProjectTest() override
    {
        if (MediaManager* palette = existingWindow<MediaManager>())
            palette->close();
        if (MainWin* window = existingWindow<MainWin>()) {
            window->document().setChanged(false);
            window->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainWin::MainWinOpen = false;
        Platform::overrides().mainScreenSize.reset();
    }

    MainWin* withSprites(std::initializer_list<QVSpritePtr> sprites)
    {
        auto project = std::make_shared<Project>();
        project->Settings.numcards = 1;
        project->Cards.append(std::make_shared<QVCard>());
        for (const QVSpritePtr& sprite : sprites)
            project->Sprites.append(sprite);
        MainWin* window = openWindow<MainWin>(testEditorSettings());
        window->show();
        window->setProject(project);
        window->SetAltered(false);
        document.setProject(project);
        return window;
    }
    MainWin* withSpriteCount(int count)
    {
        MainWin* window = withSprites({});
        for (int i = 1; i <= count; ++i)
            window->cardDocument().project()->Sprites.append(
                solidSprite(QStringLiteral("S%1").arg(i).toUtf8().constData(), 8, 8));
        return window;
    }

    QString path(const QString& name) const { return dir.filePath(name); }
    ScriptedDialogs& dialogs() { return ScriptedDialogs::instance(); }

    ProjectDocument document;
    WindowSlot<MediaManager> palette_;
    QTemporaryDir dir;
};
