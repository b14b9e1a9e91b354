/*
 * Holds what the card editor is working on and routes changes to it. Lookups start at project(),
 * which always has a project to give, and CurrentCard picks the card by number from there.
 * Replacing a picture keeps the former one for undo, signals a redraw and marks the project
 * changed through SetAltered, which a disregard scope silences. Importing a sound repeats its name
 * check until the name is free or the author cancels.
 */
#include "editor/document/carddocument.h"

#include "framework/dialogs/dialogtools.h"
#include "framework/core/framework.h"
#include "framework/core/problemreport.h"
#include "model/project/projectdocument.h"

CardDocument::CardDocument(EditorSettings& settings, Window* shower)
    : settings_(settings), shower_(shower), emptyProject_(std::make_shared<Project>())
{
    ownDocument_ = new ProjectDocument(this);
    ownDocument_->setProject(std::make_shared<Project>());
    projectDocument_ = ownDocument_;
}

void CardDocument::setProjectDocument(ProjectDocument& document)
{
    projectDocument_ = &document;
}

const ProjectPtr& CardDocument::project() const
{
    // A reference is returned, so the fallback has to be a member and not a temporary.
    const ProjectPtr& held = projectDocument_->project();
    return held ? held : emptyProject_;
}

void CardDocument::setProject(ProjectPtr project)
{
    // A fresh fallback, so that nothing put into the former one shows up later. The card number is
    // not reset here; CurrentCard checks it against the new project.
    emptyProject_ = std::make_shared<Project>();
    projectDocument_->setProject(std::move(project));
    undoPicture_.reset();
    selectedClickArea_.reset();
}

QVCardPtr CardDocument::CurrentCard() const
{
    // Cards count from 1: with three cards, 0 and 4 both give none.
    if (card_ < 1 || card_ > project()->Cards.count())
        return nullptr;
    return project()->Cards[card_];
}

PicturePtr CardDocument::CardPicture() const
{
    const QVCardPtr shown = CurrentCard();
    return shown ? shown->Picture : nullptr;
}

void CardDocument::SetAltered(bool value)
{
    if (!disregard_)
        projectDocument_->setChanged(value);
}

bool CardDocument::GetAltered() const
{
    return projectDocument_->changed();
}

void CardDocument::ReplaceCardPicture(const PicturePtr& result)
{
    const QVCardPtr current = CurrentCard();
    if (!current || !result || result == current->Picture)
        return;
    // Must come before the assignment below, which would lose the former picture. Only one step
    // back is kept.
    undoPicture_ = current->Picture;
    current->Picture = result;
    redrawPicture();
    SetAltered(true);
}

bool CardDocument::CheckForDupeSound(const QString& name) const
{
    for (int i = 1; i <= project()->Sounds.count(); ++i) {
        // Case is ignored, so "bell" clashes with "Bell".
        if (QString::fromUtf8(project()->Sounds[i]->name).compare(name, Qt::CaseInsensitive) == 0)
            return true;
        Framework::yield();
    }
    return false;
}

CardDocument::SoundAdding CardDocument::AddSound(const FolderItem& file)
{
    constexpr int32_t mostSounds = 65535;
    if (project()->Sounds.count() >= mostSounds)
        return SoundAdding::TooManySounds;
    auto sound = std::make_shared<QVSound>();
    // A problem is shown but does not end the import; only missing data does, just below.
    if (const ProblemReport problem = sound->LoadFromFolderitem(file); problem.found())
        DialogTools::Show(problem);
    if (sound->data.isEmpty())
        return SoundAdding::NoSound;
    // Each new name is checked like the first: with "Bell" taken, answering "bell" asks again,
    // while an unused "Bell 2" is added.
    for (;;) {
        const QString name = QString::fromUtf8(sound->name);
        if (!CheckForDupeSound(name)) {
            project()->Sounds.append(sound);
            return SoundAdding::Added;
        }
        QString answer;
        if (!DialogTools::Prompt(QStringLiteral("A sound named \"") + name
                                     + QStringLiteral("\" already exists. Enter a new name below or cancel."),
                                 QString(), QStringLiteral("Duplicate Sound Name"), 255, answer, false, nullptr))
            return SoundAdding::NoSound;
        if (answer.isEmpty())
            DialogTools::Fatal(QStringLiteral("You must enter a name, or cancel importing the sound."));
        else
            sound->name = answer.toUtf8();
    }
}
