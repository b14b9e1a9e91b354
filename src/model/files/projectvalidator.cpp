/*
 * Measures a project against the field sizes of its file before it is written. CanSave first asks
 * SoundsHaveData, then runs the helpers for settings, media, cards, methods and menu, all
 * reporting to one LimitProblems. The helpers do not stop at a broken limit, and the first one
 * reported is kept, so the order of the checks decides which message is shown. One PictureTally
 * goes through sprites and cards to add up their pixels. StartCardExists stands apart and is not
 * asked by CanSave.
 */
#include "model/files/projectvalidator.h"

#include "model/files/fieldlimits.h"
#include "model/files/limitproblems.h"
#include "model/text/macroman.h"
#include "model/pict/picturebudget.h"
#include "model/project/project.h"

#include <QString>

namespace {

using namespace FieldLimits;

// What the reader takes of the project's pictures, all together.
class PictureTally {
public:
    // A picture beyond what the reader takes is named; one that has no
    // picture bytes could not be encoded.
    void check(LimitProblems& problems, const QString& place, const QString& what, const PicturePtr& picture,
               qint64 size, qint64 maximum)
    {
        // Size in pixels comes first, because an oversized picture may also lack bytes and the
        // message with its dimensions says more.
        if (picture && PictureBudget::isTooLarge(picture->Width(), picture->Height()))
            problems.add(place, QStringLiteral("%1 is too large (%2 by %3 pixels). %4")
                                    .arg(what)
                                    .arg(picture->Width())
                                    .arg(picture->Height())
                                    .arg(PictureBudget::largestPicture()));
        else if (picture && size == 0)
            problems.add(place, QStringLiteral("%1 is too large to be saved.").arg(what));
        // Comes after the tests above, so their message wins when the byte length is over the
        // limit too.
        problems.length(place, what, size, maximum);
        // Widened before multiplying: 60000 by 60000 is 3,600,000,000 pixels, more than a signed
        // 32-bit product can hold.
        if (picture)
            pixels_ += qint64(picture->Width()) * picture->Height();
    }

    // Has a meaning only after every check call, as the sum is complete only then.
    void checkTotal(LimitProblems& problems) const
    {
        problems.count(QStringLiteral("Pictures"), QStringLiteral("pixels in the pictures"), pixels_,
                       PictureBudget::TotalPixels);
    }

private:
    qint64 pixels_ = 0;
};

void checkSettings(const Project& project, LimitProblems& problems)
{
    const GameSettings& settings = project.Settings;
    const QString place = QStringLiteral("Game settings");
    bool ok = false;
    // The left side is evaluated first, so ok is already set when it is tested. Four bytes alone
    // are not enough: the conversion must also have succeeded.
    if (MacRoman::fromUnicode(settings.CreatorCode, &ok).size() != 4 || !ok)
        problems.add(place, QStringLiteral("the creator code is not four MacRoman characters."));
    // Lengths are counted in UTF-8 bytes, as the file stores them, not in characters: "é" counts
    // as two.
    problems.length(place, QStringLiteral("the version text"), settings.VerText.toUtf8().size(), ShortText);
    problems.length(place, QStringLiteral("the about text"), settings.AboutTXT.toUtf8().size(), ShortText);
    problems.length(place, QStringLiteral("the game menu's name"), settings.GameMenuName.toUtf8().size(),
                   ShortText);
    problems.count(place, QStringLiteral("cards"), project.Cards.count(), Word);
    // The file has no other card count than numcards. With a differing number the reader would
    // stop early or run past the last card.
    if (settings.numcards != project.Cards.count())
        problems.add(place, QStringLiteral("the card count %1 differs from the %2 cards of the project.")
                                .arg(settings.numcards)
                                .arg(project.Cards.count()));
    // The file stores the number of scripts less one in a byte, so an empty list would be written
    // as 255 and read back as 256 scripts.
    if (project.GlobalScripts.empty())
        problems.add(place, QStringLiteral("the global scripts are missing."));
    problems.count(place, QStringLiteral("global scripts"), qint64(project.GlobalScripts.size()), GlobalScripts);
    for (size_t i = 0; i < project.GlobalScripts.size(); ++i)
        problems.length(QStringLiteral("Global script %1").arg(i), QStringLiteral("the script"),
                       project.GlobalScripts[i].size(), Long);
}

void checkMedia(const Project& project, LimitProblems& problems, PictureTally& pictures)
{
    problems.count(QStringLiteral("Sprites"), QStringLiteral("sprites"), project.Sprites.count(), Word);
    int number = 0;
    for (const QVSpritePtr& sprite : project.Sprites) {
        const QString place = QStringLiteral("Sprite %1").arg(++number);
        problems.length(place, QStringLiteral("the name"), sprite->Name.size(), ShortText);
        // Takes the length of the raw bytes, since these are what the writer puts into the file,
        // not the decoded picture.
        pictures.check(problems, place, QStringLiteral("the picture"), sprite->MyPicture, sprite->RawData().size(), Long);
        pictures.check(problems, place, QStringLiteral("the mask"), sprite->MyMask, sprite->RawMask().size(), Long);
    }
    problems.count(QStringLiteral("Sounds"), QStringLiteral("sounds"), project.Sounds.count(), Word);
    number = 0;
    for (const QVSoundPtr& sound : project.Sounds) {
        const QString place = QStringLiteral("Sound %1").arg(++number);
        problems.length(place, QStringLiteral("the name"), sound->name.size(), ShortText);
        problems.length(place, QStringLiteral("the sound data"), sound->data.size(), Long);
    }
}

void checkCard(const QVCard& card, const QString& place, LimitProblems& problems, PictureTally& pictures)
{
    if (card.NumButtons < 0 || card.NumButtons > QVCard::ButtonCount)
        problems.add(place, QStringLiteral("the number of buttons %1 is not 0 to 8.").arg(card.NumButtons));
    problems.length(place, QStringLiteral("the text"), card.RTFText.size(), Word);
    for (int event = 0; event < QVCard::EventCount; ++event)
        problems.length(place, QStringLiteral("the script of event %1").arg(event), card.Scripts[size_t(event)].size(),
                       Medium);
    const qint64 pictureSize = card.PictureBytes().size();
    pictures.check(problems, place, QStringLiteral("the picture"), card.Picture, pictureSize, Medium);
    problems.length(place, QStringLiteral("the sound name"), card.PlaySound.size(), ShortText);

    // Adds up the card's record without building it. The fixed parts come to 13 bytes plus 3 for
    // each event; text, picture and sound name are added here, the scripts, buttons and click
    // areas below.
    qint64 recordSize = 1 + 2 + card.RTFText.size() + 1 + 3 * QVCard::EventCount + 3 + pictureSize + 3 + 1 + 2
        + card.PlaySound.size();
    for (const QByteArray& script : card.Scripts)
        recordSize += script.size();

    // The second bound is needed because a bad NumButtons was only recorded above: a value past
    // ButtonCount must not index beyond the buttons. Slots are counted from 1.
    for (int i = 1; i <= card.NumButtons && i <= QVCard::ButtonCount; ++i) {
        const QVButton& button = *card.Buttons[i];
        const QString buttonPlace = place + QStringLiteral(", Button %1").arg(i);
        problems.length(buttonPlace, QStringLiteral("the caption"), button.Caption.toUtf8().size(), ShortText);
        problems.length(buttonPlace, QStringLiteral("the sound name"), button.PlaySound.size(), ShortText);
        // The button is exported just to learn its size. Its record takes 3 bytes more in the
        // card, so a button of 40 bytes adds 43.
        const qint64 size = button.ExportAsString().size();
        problems.length(buttonPlace, QStringLiteral("the button"), size, Medium);
        recordSize += 3 + size;
    }

    problems.count(place, QStringLiteral("click areas"), card.ClickAreaCount(), Byte);
    int number = 0;
    for (const QVClickAreaPtr& area : card.ClickAreas) {
        const QString areaPlace = place + QStringLiteral(", Click-Area %1").arg(++number);
        problems.length(areaPlace, QStringLiteral("the sound name"), area->playSound.size(), ShortText);
        const qint64 size = area->ExportAsString().size();
        problems.length(areaPlace, QStringLiteral("the click area"), size, Medium);
        recordSize += 3 + size;
    }
    // Each part can fit its own field while their sum is still too long for the card's length
    // field.
    problems.length(place, QStringLiteral("the card"), recordSize, Long);
}

void checkMethodsAndMenu(const Project& project, LimitProblems& problems)
{
    // The limits follow the widths the writer uses: a 16-bit count for methods, a single byte for
    // menu items.
    problems.count(QStringLiteral("Methods"), QStringLiteral("methods"), project.Methods.count(), Word);
    int number = 0;
    for (const QVMethodPtr& method : project.Methods) {
        const QString place = QStringLiteral("Method %1").arg(++number);
        problems.length(place, QStringLiteral("the name"), method->Name.size(), ShortText);
        problems.length(place, QStringLiteral("the parameters"), method->Parameters.size(), ShortText);
        problems.length(place, QStringLiteral("the script"), method->Script.size(), Long);
    }
    problems.count(QStringLiteral("Game menu"), QStringLiteral("items"), qint64(project.GameMenuItems.size()), Byte);
    number = 0;
    for (const QVGameMenuItemPtr& item : project.GameMenuItems) {
        const QString place = QStringLiteral("Game menu item %1").arg(++number);
        // Menu texts are held as QString and measured after conversion to UTF-8, while the method
        // fields are byte arrays already.
        problems.length(place, QStringLiteral("the text"), item->Text.toUtf8().size(), ShortText);
        problems.length(place, QStringLiteral("the command key"), item->CommandKey.toUtf8().size(), ShortText);
        problems.length(place, QStringLiteral("the script"), item->script.size(), Long);
    }
}

} // namespace

Result<void> ProjectValidator::SoundsHaveData(const Project& project)
{
    for (const QVSoundPtr& sound : project.Sounds) {
        // Ends at the first empty sound, so a project with several names one at a time.
        if (sound->data.isEmpty()) {
            return ProblemReport{QStringLiteral("Zero length sound \"") + QString::fromUtf8(sound->name)
                                     + QStringLiteral("\". Write failed."),
                                 {}, true};
        }
    }
    return {};
}

Result<void> ProjectValidator::CanSave(const Project& project)
{
    // Asked before the limits, so an empty sound is reported ahead of any field that is too long.
    if (Result<void> empty = SoundsHaveData(project); !empty)
        return empty;

    LimitProblems problems;
    PictureTally pictures;
    checkSettings(project, problems);
    checkMedia(project, problems, pictures);
    int number = 0;
    for (const QVCardPtr& card : project.Cards)
        checkCard(*card, QStringLiteral("Card %1").arg(++number), problems, pictures);
    // Must follow the card loop, because the cards' pictures count towards the same total as the
    // sprites and masks.
    pictures.checkTotal(problems);
    checkMethodsAndMenu(project, problems);

    if (!problems.found())
        return {};
    return Result<void>::failure(problems.text(), QStringLiteral("Project was not saved."));
}

Result<void> ProjectValidator::StartCardExists(const Project& project)
{
    const int32_t start = project.Settings.begincard;
    const int32_t last = project.Cards.count();
    // Cards are numbered from 1: with 5 cards, 1 and 5 pass, 0 and 6 do not. Without cards last is
    // 0 and no start passes.
    if (start >= 1 && start <= last)
        return {};
    return Result<void>::failure(
        QStringLiteral("The starting card, %1, is not a card of this project, which has cards 1 to %2.")
            .arg(start)
            .arg(last),
        QStringLiteral("Choose a starting card from 1 to %1 in Game Setup and try again.").arg(last));
}
