// GameDataValidator's write check: every field of the project fits the data file's records.
#include "script/tables/gamedatavalidator.h"

#include "model/files/fieldlimits.h"
#include "model/files/limitproblems.h"
#include "model/project/project.h"
#include "model/files/projectvalidator.h"

namespace {

using namespace FieldLimits;

// Adds to problems and goes on, so one build attempt can report several faults. Texts are measured
// in UTF-8 bytes, not characters, because the field holds bytes: 200 times "é" counts as 400.
void checkSettings(const Project& project, const QString& gameName, LimitProblems& problems)
{
    const GameSettings& settings = project.Settings;
    const QString place = QStringLiteral("Game settings");
    problems.length(place, QStringLiteral("the game's name"), gameName.toUtf8().size(), ShortText);
    problems.length(place, QStringLiteral("the about text"), settings.AboutTXT.toUtf8().size(), ShortText);
    problems.length(place, QStringLiteral("the game menu's name"), settings.GameMenuName.toUtf8().size(),
                    ShortText);
    problems.range(place, QStringLiteral("the start card"), settings.begincard, Word);
    problems.count(place, QStringLiteral("cards"), project.Cards.count(), Word);
    // The reader takes its number of cards from the settings. With numcards 5 and six cards it
    // would take the start of the sixth card for the number of methods.
    if (settings.numcards != project.Cards.count())
        problems.add(place, QStringLiteral("the card count %1 differs from the %2 cards of the project.")
                                .arg(settings.numcards)
                                .arg(project.Cards.count()));
}

// Names are measured as they are, without conversion, since the reader puts the raw bytes straight
// into them. Sprites and sounds are numbered from 1, as in the reader's messages.
void checkMedia(const Project& project, LimitProblems& problems)
{
    problems.count(QStringLiteral("Sprites"), QStringLiteral("sprites"), project.Sprites.count(), Word);
    int number = 0;
    for (const QVSpritePtr& sprite : project.Sprites) {
        const QString place = QStringLiteral("Sprite %1").arg(++number);
        problems.length(place, QStringLiteral("the name"), sprite->Name.size(), ShortText);
    }
    problems.count(QStringLiteral("Sounds"), QStringLiteral("sounds"), project.Sounds.count(), Word);
    number = 0;
    for (const QVSoundPtr& sound : project.Sounds) {
        const QString place = QStringLiteral("Sound %1").arg(++number);
        problems.length(place, QStringLiteral("the name"), sound->name.size(), ShortText);
    }
}

// The script number is tested here because it has a Medium field in the card's record. Methods and
// menu items store theirs in four bytes, and checkMethodsAndMenu tests none.
void checkButton(const QVButton& button, const QString& place, LimitProblems& problems)
{
    problems.length(place, QStringLiteral("the caption"), button.Caption.toUtf8().size(), ShortText);
    problems.length(place, QStringLiteral("the sound name"), button.PlaySound.size(), ShortText);
    problems.range(place, QStringLiteral("the compiled script number"), button.CompiledScript, Medium);
    problems.range(place, QStringLiteral("the card to go to"), button.GoToCard, Word);
    problems.range(place, QStringLiteral("the menu command"), button.Domenu, Byte);
}

// Tests whether the numbers fit their fields, not whether the area lies on the card or the target
// card exists.
void checkClickArea(const QVClickArea& area, const QString& place, LimitProblems& problems)
{
    problems.length(place, QStringLiteral("the sound name"), area.playSound.size(), ShortText);
    problems.range(place, QStringLiteral("the compiled script number"), area.CompiledScript, Medium);
    problems.range(place, QStringLiteral("the top edge"), area.top, Word);
    problems.range(place, QStringLiteral("the left edge"), area.left, Word);
    problems.range(place, QStringLiteral("the width"), area.width, Word);
    problems.range(place, QStringLiteral("the height"), area.height, Word);
    problems.range(place, QStringLiteral("the card to go to"), area.gotocard, Word);
    problems.range(place, QStringLiteral("the menu command"), area.domenu, Byte);
}

void checkCard(const QVCard& card, const QString& place, LimitProblems& problems)
{
    if (card.NumButtons < 0 || card.NumButtons > QVCard::ButtonCount)
        problems.add(place, QStringLiteral("the number of buttons %1 is not 0 to 8.").arg(card.NumButtons));
    problems.length(place, QStringLiteral("the text"), card.RTFText.size(), Word);
    problems.length(place, QStringLiteral("the sound name"), card.PlaySound.size(), ShortText);
    // Buttons are counted from 1. The second condition keeps the loop inside the array when
    // NumButtons is wrong: with 12 the problem is recorded above and the loop still ends at
    // ButtonCount, and with a negative number it does not run.
    for (int i = 1; i <= card.NumButtons && i <= QVCard::ButtonCount; ++i)
        checkButton(*card.Buttons[i], place + QStringLiteral(", Button %1").arg(i), problems);
    // The areas are checked even when there are too many of them, so faults in single areas are
    // reported along with the count.
    problems.count(place, QStringLiteral("click areas"), card.ClickAreaCount(), Byte);
    int number = 0;
    for (const QVClickAreaPtr& area : card.ClickAreas)
        checkClickArea(*area, place + QStringLiteral(", Click-Area %1").arg(++number), problems);
}

// The limits mirror what the reader takes: two bytes for the number of methods, one for a method's
// parameters and one for the menu items. In a one-byte field 256 parameters would come back as 0,
// and the rest of the file would be read out of step.
void checkMethodsAndMenu(const Project& project, LimitProblems& problems)
{
    problems.count(QStringLiteral("Methods"), QStringLiteral("methods"), project.Methods.count(), Word);
    int number = 0;
    for (const QVMethodPtr& method : project.Methods) {
        const QString place = QStringLiteral("Method %1").arg(++number);
        problems.length(place, QStringLiteral("the name"), method->Name.size(), ShortText);
        problems.count(place, QStringLiteral("parameters"), qint64(method->ParamsArr.size()), Byte);
    }
    problems.count(QStringLiteral("Game menu"), QStringLiteral("items"), qint64(project.GameMenuItems.size()), Byte);
    number = 0;
    for (const QVGameMenuItemPtr& item : project.GameMenuItems) {
        const QString place = QStringLiteral("Game menu item %1").arg(++number);
        problems.length(place, QStringLiteral("the text"), item->Text.toUtf8().size(), ShortText);
        problems.length(place, QStringLiteral("the command key"), item->CommandKey.toUtf8().size(), ShortText);
    }
}

} // namespace

// Works in two stages. The sound checks return at once with a message of their own; the field
// checks then gather all they find into one report. The compiled tables are not passed in, so
// script and operand indexes are left to CanRun.
Result<void> GameDataValidator::CanWrite(const Project& project, const QString& gameName)
{
    if (Result<void> empty = ProjectValidator::SoundsHaveData(project); !empty)
        return empty;
    // A game's players read every sound as a movie file.
    for (const QVSoundPtr& sound : project.Sounds) {
        // One such sound refuses the whole game, since the reader marks all sounds as QuickTime
        // and opens their files as movies.
        if (!sound->isQuickTimeSound) {
            return Result<void>::failure(
                QStringLiteral("This project contains old-style System 7 sounds, which are no longer supported."),
                QStringLiteral("Convert the sounds to QuickTime and try again."));
        }
    }

    LimitProblems problems;
    checkSettings(project, gameName, problems);
    checkMedia(project, problems);
    // Cards are numbered by their position from 1, so the place in a message matches the order in
    // which they are read back.
    int number = 0;
    for (const QVCardPtr& card : project.Cards)
        checkCard(*card, QStringLiteral("Card %1").arg(++number), problems);
    checkMethodsAndMenu(project, problems);

    if (!problems.found())
        return {};
    // The message holds the gathered problems, and the detail tells the user what became of the
    // build.
    return Result<void>::failure(problems.text(), QStringLiteral("The game was not built."));
}
