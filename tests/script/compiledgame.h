/*
 * Builds a small project in memory, compiles it and writes it as a data file for other tests to
 * read. The constructor fills the project and its default scripts, setScripts can replace three of
 * them, and write then compiles into the tables and passes project and tables on to writeCompiled.
 * A test that already has compiled tables can call writeCompiled directly.
 */
#pragma once

#include "framework/files/folderitem.h"
#include "framework/core/problemreport.h"
#include "model/project/pictureexportsettings.h"
#include "model/project/project.h"
#include "script/tables/compiledtables.h"
#include "script/compiler/compileoptions.h"
#include "script/compiler/compileprogress.h"
#include "script/tables/gamedatafile.h"
#include "script/compiler/projectcompiler.h"

#include <QImage>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>

// A small game as a build makes it: two cards (the first with a button and
// a click area), a scrambled sprite with a mask, a plain sprite, a sound, a
// number method "Twice", and the scripts a test gives; compiled without line
// numbers and written as a game's data file with its pictures and movie.
struct CompiledGame {
    // Lines joined with the script line end.
    static QByteArray lines(std::initializer_list<const char*> texts)
    {
        QByteArray text;
        // The line end goes in front of a line, and only once the text has content, so the result
        // has no trailing line end and empty strings at the start add nothing.
        for (const char* line : texts)
            text += (text.isEmpty() ? "" : "\r") + QByteArray(line);
        return text;
    }

    // Colours depend on the position, so a shifted or mirrored picture compares unequal: pixel (8,
    // 5) has red 56 and green 55. The remainder keeps a channel below 256, so x = 40 gives 280 and
    // wraps to 24. The blue value tells pictures of the same size apart, and qRgb makes every
    // pixel opaque.
    static PicturePtr gradient(int width, int height, int blue)
    {
        QImage image(width, height, QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, qRgb(x * 7 % 256, y * 11 % 256, blue));
        return Picture::fromImage(image);
    }

    CompiledGame()
    {
        // The member initializers at the end of the struct run before this body, so the project
        // already exists here.
        Project& p = *project;
        // The count is set by hand and has to match the number of cards appended in the loop
        // below.
        p.Settings.numcards = 2;
        p.Settings.begincard = 1;
        p.Settings.WindowSize = 1;
        p.Settings.AboutTXT = QStringLiteral("A test game");
        p.Settings.GameMenuName = QStringLiteral("Game");
        for (int i = 0; i < 2; ++i) {
            auto card = std::make_shared<QVCard>();
            // The two cards get blue values of 40 and 140, so a mix-up of their pictures shows.
            card->Picture = gradient(64, 48, 40 + 100 * i);
            card->BGColor = QColor(10, 20, 30 + i);
            p.Cards.append(card);
        }
        // Cards are counted from 1, so this is the first card appended, and the button's GoToCard
        // of 2 leads to the second.
        QVCard& first = *p.Cards[1];
        first.NumButtons = 2;
        first.Buttons[1]->Caption = QStringLiteral("Next");
        first.Buttons[1]->Visible = true;
        first.Buttons[1]->Enabled = true;
        first.Buttons[1]->GoToCard = 2;
        first.Buttons[1]->Script = "LET pressed = 1";
        auto area = std::make_shared<QVClickArea>();
        area->left = 4;
        area->top = 6;
        area->width = 20;
        area->height = 10;
        area->enabled = true;
        area->Script = "LET clicked = 1";
        first.ClickAreas.append(area);

        auto sprite = std::make_shared<QVSprite>();
        sprite->Name = "Ball";
        sprite->MyPicture = gradient(9, 7, 200);
        // The mask has the same 9 by 7 size as the picture and differs from it only in blue.
        sprite->MyMask = gradient(9, 7, 0);
        sprite->scrambled = true;
        p.Sprites.append(sprite);
        auto plain = std::make_shared<QVSprite>();
        plain->Name = "Plain";
        plain->MyPicture = gradient(5, 3, 90);
        p.Sprites.append(plain);

        auto sound = std::make_shared<QVSound>();
        sound->name = "Ding";
        // The length is given because the data starts with zero bytes, where a plain C string
        // would end: 4 bytes plus 19 characters make 23. The literal is split after \x20 because
        // the "f" that follows is a hex digit and would be read as part of the escape.
        sound->data = QByteArray("\x00\x00\x00\x20" "ftypqt  sound bytes", 23);
        sound->isQuickTimeSound = true;
        p.Sounds.append(sound);

        auto method = std::make_shared<QVMethod>();
        method->Name = "Twice";
        method->ReturnType = QVMethod::ReturnNumber;
        method->Parameters = "n";
        method->Script = "RETURN n * 2";
        p.Methods.append(method);

        auto item = std::make_shared<QVGameMenuItem>();
        item->Text = QStringLiteral("Hint");
        item->CommandKey = QStringLiteral("H");
        item->script = "BEEP";
        p.GameMenuItems.push_back(item);

        // The scripts depend on each other: start becomes Twice(21), which is 42, and the second
        // card's script turns that number into text. The timer's own body stops it once ticks has
        // passed 2.
        setScripts(lines({"LET start = Twice(21)"}),
                   lines({"LET shown = 1", "ON TIMER 2", "  LET ticks = ticks + 1", "  IF ticks > 2 THEN",
                          "    STOPTIMER", "  END IF", "END TIMER"}),
                   lines({"LET second$ = \"card two\" + STR$(start)"}));
    }

    // The Open Game script and the Open Card scripts of the two cards.
    void setScripts(QByteArray openGame, QByteArray firstCard, QByteArray secondCard)
    {
        // The list must reach its full size before slot 0 is assigned. Both cards must exist as
        // well, which is why the constructor calls this last.
        project->GlobalScripts.resize(Project::GlobalEventCount);
        project->GlobalScripts[0] = std::move(openGame);
        project->Cards[1]->Scripts[0] = std::move(firstCard);
        project->Cards[2]->Scripts[0] = std::move(secondCard);
    }

    // Compiles and writes the data file; a failure is a test failure.
    void write(const FolderItem& dataFile, quint32 seed = 7)
    {
        // ASSERT_TRUE only leaves this function, so after a failed compile no file is written, but
        // the calling test runs on unless it checks for a fatal failure itself.
        ProjectCompiler compiler;
        CompileProgress noProgress;
        const CompileOutcome outcome = compiler.CompileScripts(*project, *tables, CompileOptions{}, noProgress);
        // A compile can fail with no stop error, for instance at a table limit, so stopError is
        // tested before it is read.
        ASSERT_TRUE(outcome.compiled) << (outcome.stopError ? outcome.stopError->explanation.toStdString() : std::string())
                                      << outcome.tableLimit.toStdString();
        writeCompiled(*project, *tables, dataFile, seed);
    }

    // Writes already compiled tables, with PNG pictures only.
    static void writeCompiled(const Project& project, const CompiledTables& tables, const FolderItem& dataFile,
                              quint32 seed)
    {
        PictureExportSettings settings;
        settings.UseJPEG = false;
        GameDataFile file(project, tables, settings);
        // The seed has to be set before WriteRaw, which does the writing.
        file.setRandomSeed(seed);
        const ProblemReport problem = file.WriteRaw(dataFile, QStringLiteral("Test Game"));
        ASSERT_FALSE(problem.found()) << problem.message.toStdString() << " " << problem.explanation.toStdString();
    }

    ProjectPtr project = std::make_shared<Project>();
    std::shared_ptr<CompiledTables> tables = std::make_shared<CompiledTables>();
};
