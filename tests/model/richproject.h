/*
 * Builds a project in memory with pictures, sounds, cards, methods and menu items filled in, as
 * input for tests. Small helpers make the pictures, the styled text and a card with its buttons
 * switched on, and richProject joins them. References between the parts go by name or number, such
 * as a card's sound "door" or a jump to card 3, so names and counts must be kept in step. The
 * values are fixed, so two calls build equal content.
 */
#pragma once

#include "model/project/project.h"
#include "model/rtf/rtfwriter.h"
#include "model/text/styledtext.h"

#include <QImage>

// A project that uses every kind of content the project file holds.
inline PicturePtr patternPicture(int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_ARGB32);
    // Masking with 0xFF keeps each channel within a byte. With seed 1 the pixel at x 5, y 4 gets
    // red 5 * 37 + 1 = 186, green 4 * 59 + 3 = 239 and blue 20 + 1 = 21; another seed shifts the
    // colours, which tells the pictures apart.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 37 + seed) & 0xFF, (y * 59 + seed * 3) & 0xFF, (x * y + seed) & 0xFF));
    return Picture::fromImage(image);
}

inline PicturePtr greyMask(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    // The grey depends on the column alone: a mask six wide runs 0, 40, 80, 120, 160, 200. From
    // the eighth column on the value wraps, 280 becoming 24.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 40 & 0xFF, x * 40 & 0xFF, x * 40 & 0xFF));
    return Picture::fromImage(image);
}

inline QByteArray styledRtf()
{
    StyledText text;
    StyledTextStyle plain;
    StyledTextStyle bold = plain;
    bold.bold = true;
    bold.fontName = QStringLiteral("Geneva");
    StyledTextStyle red = plain;
    red.italic = true;
    red.underline = true;
    red.color = QColor(200, 0, 0);
    red.size = 18;
    text.appendText(QStringLiteral("Welcome to the "), plain);
    text.appendText(QStringLiteral("caf\u00e9"), bold);
    text.appendParagraph();
    text.setAlignment(StyledText::Alignment::Center);
    // Braces and the backslash are RTF syntax, so the writer has to escape them, and the curly
    // quotes lie outside ASCII.
    text.appendText(QStringLiteral("Mind the {braces} \\ \u201cquotes\u201d"), red);
    return RtfWriter::write(text);
}

inline QVCardPtr editorCard()
{
    auto card = std::make_shared<QVCard>();
    card->NumButtons = 8;
    card->FramePict = true;
    card->FrameTxt = true;
    card->BGColor = QColor(255, 255, 255);
    for (const QVButtonPtr& button : card->Buttons) {
        button->Enabled = true;
        button->Visible = true;
    }
    return card;
}

inline ProjectPtr richProject()
{
    auto project = std::make_shared<Project>();
    GameSettings& settings = project->Settings;
    // Must agree with the three cards appended below.
    settings.numcards = 3;
    settings.CreatorCode = QStringLiteral("Gm\u00e9!");
    settings.Ver1 = 1;
    settings.Ver2 = 2;
    settings.Ver3 = 3;
    settings.VerText = QStringLiteral("1.2.3 \u03b2");
    settings.Centered = true;
    settings.AboutTXT = QStringLiteral("A game \u00a9 us");
    settings.WindowSize = 5;
    settings.begincard = 2;
    settings.HasNewMenu = true;
    settings.HasGameMenu = true;
    settings.GameMenuName = QStringLiteral("Spells");
    settings.hidetitlebar = true;

    project->GlobalScripts[0] = "LETN score = 0";
    project->GlobalScripts[14] = "PRINT \"new game \xC3\xA9\"";
    project->GlobalScripts[20] = "DRAWRECT 0,0,10,10";

    auto ball = std::make_shared<QVSprite>();
    ball->Name = "ball";
    ball->scrambled = true;
    ball->MyPicture = patternPicture(6, 5, 1);
    ball->MyMask = greyMask(6, 5);
    project->Sprites.append(ball);
    auto wall = std::make_shared<QVSprite>();
    wall->Name = "wall \xC3\xA9";
    wall->MyPicture = patternPicture(3, 7, 2);
    project->Sprites.append(wall);

    auto door = std::make_shared<QVSound>();
    door->name = "door";
    // The literal is split because \x20 would otherwise take the f as another hex digit, and the
    // length 12 is given because a plain C string would end at the first zero byte.
    door->data = QByteArray("\x00\x00\x00\x20" "ftypqt  ", 12) + QByteArray(40, 'x');
    door->isQuickTimeSound = true;
    project->Sounds.append(door);
    auto beep = std::make_shared<QVSound>();
    beep->name = "old beep";
    beep->data = QByteArray("old system sound data");
    project->Sounds.append(beep);

    QVCardPtr first = editorCard();
    first->RTFText = styledRtf();
    first->Picture = patternPicture(8, 6, 3);
    first->Scripts[0] = "PLAYSOUND \"door\"";
    first->Scripts[6] = "IF MOUSEX > 10 THEN\r  BEEP\rEND IF";
    first->PlaySound = "door";
    first->SoundWaitFinished = true;
    first->Buttons[1]->Caption = QStringLiteral("\u00c9t\u00e9");
    first->Buttons[1]->Bold = true;
    first->Buttons[1]->GoToCard = 2;
    first->Buttons[2]->Script = "GOTOCARD 3";
    first->Buttons[3]->DoTheMenu = true;
    first->Buttons[3]->Domenu = 4;
    first->Buttons[4]->PlaySound = "old beep";
    first->Buttons[4]->soundlooping = true;
    for (int i = 1; i <= 2; ++i) {
        auto area = std::make_shared<QVClickArea>();
        area->clicknum = i;
        area->enabled = true;
        area->left = 10 * i;
        area->top = 20 * i;
        area->width = 30;
        area->height = 40;
        area->gotocard = 3;
        area->Script = "BEEP";
        area->playSound = "door";
        // Only the second area inverts; it also sits at 20, 40 where the first is at 10, 20, so
        // swapped areas would show.
        area->Invert = i == 2;
        first->ClickAreas.append(area);
    }
    project->Cards.append(first);

    QVCardPtr second = editorCard();
    // Overrides the 8 that editorCard set.
    second->NumButtons = 4;
    second->WidePicture = true;
    second->DoPlaySound = true;
    second->BGColor = QColor(10, 20, 30);
    second->Picture = patternPicture(5, 5, 4);
    project->Cards.append(second);

    // A card left as constructed, next to the two filled ones, brings the default values into the
    // project.
    project->Cards.append(std::make_shared<QVCard>());

    auto add = std::make_shared<QVMethod>();
    add->Name = "Add";
    add->Parameters = "a, b";
    add->ReturnType = QVMethod::ReturnNumber;
    add->Script = "RETURN a + b";
    project->Methods.append(add);
    auto greet = std::make_shared<QVMethod>();
    greet->Name = "Greet";
    greet->ReturnType = QVMethod::ReturnString;
    greet->Script = "RETURN \"h\xC3\xA9llo\"";
    project->Methods.append(greet);

    auto cast = std::make_shared<QVGameMenuItem>();
    cast->Text = QStringLiteral("Cast \u2026");
    cast->CommandKey = QStringLiteral("K");
    cast->script = "BEEP";
    project->GameMenuItems.push_back(cast);
    auto rest = std::make_shared<QVGameMenuItem>();
    rest->Text = QStringLiteral("Rest");
    project->GameMenuItems.push_back(rest);
    return project;
}
