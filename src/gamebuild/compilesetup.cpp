/*
 * Asks for a build's platforms, picture compression, creator code, version and info text, then
 * runs the chosen builds. Show opens the dialog or reuses the open one, and hands it the document,
 * project and tables before the fields are filled from the project's settings. Compile checks the
 * creator code, builds the Mac game and then the Windows one, and writes the fields back to the
 * settings only if neither build returned true. Both builds of one press share gamesFolder_.
 */
#include "gamebuild/compilesetup.h"

#include "gamebuild/macgamebuild.h"
#include "gamebuild/windowsgamebuild.h"
#include "framework/dialogs/dialogtools.h"
#include "framework/core/framework.h"
#include "framework/windows/menubar.h"
#include "framework/controls/numberfield.h"
#include "framework/core/numbers.h"
#include "framework/controls/selectallfield.h"
#include "framework/core/textvalue.h"
#include "model/text/macroman.h"
#include "model/project/projectdocument.h"
#include "script/tables/compiledtables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace {

// The labels end at 20 + 100 = 120, which leaves a gap of 10 before this column.
constexpr int fieldLeft = 130;

QLabel* label(QWidget* parent, const QRect& frame, const QString& text)
{
    // The parent owns the control and deletes it with the window; the same holds for the other
    // helpers here.
    auto* control = new QLabel(text, parent);
    control->setGeometry(frame);
    control->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return control;
}

QCheckBox* checkBox(QWidget* parent, int top, const QString& caption, bool ticked)
{
    auto* control = new QCheckBox(caption, parent);
    control->setGeometry(fieldLeft, top, 230, 20);
    control->setChecked(ticked);
    return control;
}

QWidget* separator(QWidget* parent, int top)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(20, top, 340, 4);
    return line;
}

// The version fields share one row, so only their left edge, width and longest text differ.
NumberField* versionField(QWidget* parent, int left, int width, int length)
{
    auto* field = new NumberField(parent);
    field->setGeometry(left, 176, width, 22);
    field->setMaxLength(length);
    return field;
}

void smaller(QWidget* control)
{
    QFont small = control->font();
    // Scales the control's own font, so the text follows the system's size: 10 points become 8.5.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    control->setFont(small);
}

} // namespace

CompileSetup::CompileSetup() : Window(FrameKind::MovableModal)
{
    setWindowTitle(QStringLiteral("Compile"));
    // Replaces the flags the base class chose and adds a minimise button. This comes before the
    // first show because changing the flags hides a window that is showing.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinimizeButtonHint);
    // The controls stand at fixed coordinates with no layout, so the window must not change size.
    setFixedSize(380, 402);

    PlainText[0] = label(this, QRect(20, 14, 100, 20), QStringLiteral("Platforms:"));
    // The index names the platform, not the row: 2 is Mac and 0 is Windows, here and wherever
    // Platforms is read.
    Platforms[2] = checkBox(this, 14, QStringLiteral("Mac Universal Binary (10.4+)"), true);
    Platforms[0] = checkBox(this, 36, QStringLiteral("Windows XP or later"), false);
    PlainText[8] = label(this, QRect(20, 70, 100, 20), QStringLiteral("Compression:"));
    UseJPEG = checkBox(this, 70, QStringLiteral("Use JPEG when advantageous"), true);
    UseJPEG->setToolTip(QStringLiteral(
        "Check this box to use both PNG (lossless) and JPEG (lossy) compression. If the JPEG version is smaller, it "
        "will be substituted for the PNG version. This may introduce a loss of quality, which is adjustable below. "
        "Sprite masks will continue to use only PNG.\n\nUncheck this box to only use PNG compression."));
    PlainText[9] = label(this, QRect(20, 96, 100, 20), QStringLiteral("Quality:"));
    JPEGQualPop = new QComboBox(this);
    JPEGQualPop->setGeometry(fieldLeft, 94, 180, 24);
    // The tag is stored as the row's data and reaches the build as JPEGQuality through choices(),
    // so the captions can change freely.
    const struct {
        const char* text;
        int tag;
    } rows[] = {{"Good Quality", 512}, {"High Quality", 768}, {"Very High Quality", 1023}, {"Nearly Lossless", 1024}};
    for (const auto& row : rows)
        JPEGQualPop->addItem(QString::fromLatin1(row.text), row.tag);
    // Picks a row by its position, here "Very High Quality" with tag 1023; reordering the rows
    // changes the default.
    JPEGQualPop->setCurrentIndex(2);
    JPEGQualPop->setToolTip(QStringLiteral(
        "Good Quality may have visible blocks or blurriness, but creates the smallest files.\n\n"
        "High Quality is a compromise between Good and Very High Quality.\n\n"
        "Very High Quality will be significantly smaller than Nearly Lossless and will generally have no visible "
        "quality loss.\n\n"
        "Nearly Lossless disables color subsampling. This is the highest quality possible, but does not offer much "
        "savings over PNG."));
    Separator1 = separator(this, 130);

    PlainText[1] = label(this, QRect(20, 146, 100, 20), QStringLiteral("Creator code:"));
    Creator = new SelectAllField(this);
    Creator->setGeometry(fieldLeft, 145, 60, 22);
    // This only sets an upper limit; a shorter code is refused when Compile is pressed.
    Creator->setMaxLength(4);
    PlainText[2] = label(this, QRect(20, 177, 100, 20), QStringLiteral("Version:"));
    v1 = versionField(this, fieldLeft, 34, 2);
    PlainText[5] = new QLabel(QStringLiteral("."), this);
    // The first field ends at 130 + 34 = 164, the dot takes 166 to 174, and the next field starts
    // at 176.
    PlainText[5]->setGeometry(fieldLeft + 36, 177, 8, 20);
    v2 = versionField(this, fieldLeft + 46, 26, 1);
    PlainText[6] = new QLabel(QStringLiteral("."), this);
    PlainText[6]->setGeometry(fieldLeft + 74, 177, 8, 20);
    v3 = versionField(this, fieldLeft + 84, 26, 1);
    PlainText[3] = label(this, QRect(20, 208, 100, 20), QStringLiteral("Info text:"));
    vtext = new SelectAllField(this);
    vtext->setGeometry(fieldLeft, 207, 230, 44);
    vtext->setMaxLength(255);
    smaller(vtext);
    Separator2 = separator(this, 266);

    PlainText[4] = label(this, QRect(20, 282, 100, 20), QStringLiteral("Compression:"));
    sit = checkBox(this, 282, QStringLiteral("Create .zip archive of game"), false);
    PlainText[7] = new QLabel(QStringLiteral("The .zip archive is a smaller version of your game. If you want to "
                                             "upload or e-mail your game, it must be in a .zip archive."),
                              this);
    PlainText[7]->setGeometry(fieldLeft, 306, 230, 44);
    PlainText[7]->setWordWrap(true);
    PlainText[7]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    smaller(PlainText[7]);

    PushButton2 = new QPushButton(QStringLiteral("Cancel"), this);
    PushButton2->setGeometry(196, 362, 80, 24);
    PushButton2->setAutoDefault(false);
    PushButton1 = new QPushButton(QStringLiteral("Compile"), this);
    PushButton1->setGeometry(284, 362, 80, 24);
    // Window is not a QDialog, so this mark alone does not make Return press the button;
    // keyPressEvent does that.
    PushButton1->setDefault(true);

    setTabOrder(Creator, v1);
    setTabOrder(v1, v2);
    setTabOrder(v2, v3);
    setTabOrder(v3, vtext);

    if (MenuBar* bar = MenuBar::application())
        bar->installKeysOn(this);
    // Connected after the boxes got their first ticks, so building the window runs no action. The
    // starting states already agree: Mac is ticked and Compile enabled, JPEG is ticked and the
    // quality list enabled.
    for (QCheckBox* box : {Platforms[2], Platforms[0]})
        connect(box, &QCheckBox::toggled, this, [this] { Framework::guard([this] { Platforms_Action(); }); });
    connect(UseJPEG, &QCheckBox::toggled, this, [this] { Framework::guard([this] { UseJPEG_Action(); }); });
    connect(PushButton1, &QPushButton::clicked, this, [this] { Framework::guard([this] { PushButton1_Action(); }); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { Framework::guard([this] { PushButton2_Action(); }); });
}

void CompileSetup::Show(WindowSlot<CompileSetup>& slot, ProjectDocument& document,
                        std::shared_ptr<const CompiledTables> tables)
{
    // Must be asked before open(), which returns an open dialog and a new one alike.
    const bool fresh = slot.get() == nullptr;
    CompileSetup* dialog = slot.open();
    // Set on every Show, also for a dialog already open, and before fill(), which reads project_.
    dialog->document_ = &document;
    dialog->project_ = document.project();
    dialog->tables_ = std::move(tables);
    // An open dialog keeps what the user has typed.
    if (fresh)
        dialog->fill();
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

// Copies the settings into the fields once; edits stay in the dialog until a successful Compile
// writes them back.
void CompileSetup::fill()
{
    const GameSettings& settings = project_->Settings;
    Creator->setText(settings.CreatorCode);
    v1->setText(QString::number(settings.Ver1));
    v2->setText(QString::number(settings.Ver2));
    v3->setText(QString::number(settings.Ver3));
    vtext->setText(settings.VerText);
}

void CompileSetup::keyPressEvent(QKeyEvent* event)
{
    // Return presses Compile while it is enabled; Escape presses nothing.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (PushButton1->isEnabled())
            PushButton1->click();
        return;
    case Qt::Key_Escape:
        return;
    default:
        Window::keyPressEvent(event);
    }
}

void CompileSetup::Platforms_Action()
{
    // With no platform ticked there is nothing to build, and the disabled button also stops the
    // Return key.
    PushButton1->setEnabled(Platforms[2]->isChecked() || Platforms[0]->isChecked());
}

void CompileSetup::UseJPEG_Action()
{
    const bool on = UseJPEG->isChecked();
    // The chosen quality stays selected while disabled, and choices() still passes it on beside
    // UseJPEG = false.
    PlainText[9]->setEnabled(on);
    JPEGQualPop->setEnabled(on);
}

// Serves both the bundle and the saved settings, so the two hold the same numbers: "300" becomes
// 255 and "-4" becomes 0.
int CompileSetup::VersionValue(const QString& text)
{
    // The project file and the game hold each version number in one byte.
    return std::clamp(Numbers::toInt32(TextValue::Val(text)), 0, 255);
}

BuildChoices CompileSetup::choices() const
{
    BuildChoices chosen;
    chosen.zip = sit->isChecked();
    chosen.pictures.UseJPEG = UseJPEG->isChecked();
    // Takes the row's tag, not its position: "High Quality" gives 768.
    chosen.pictures.JPEGQuality = JPEGQualPop->currentData().toInt();
    return chosen;
}

bool CompileSetup::CompileMac()
{
    // Filled by position, so the order must stay that of BundleInfo's fields. PushButton1_Action
    // has checked the creator code by now.
    const BundleInfo info{Creator->text(), VersionValue(v1->text()), VersionValue(v2->text()),
                          VersionValue(v3->text()), vtext->text()};
    return MacGameBuild::CompileMac(*project_, *tables_, choices(), info, gamesFolder_);
}

bool CompileSetup::CompileWindows()
{
    // Takes no BundleInfo, since that describes a Mac bundle.
    return WindowsGameBuild::CompileWindows(*project_, *tables_, choices(), gamesFolder_);
}

void CompileSetup::PushButton1_Action()
{
    if (!project_ || !tables_)
        return;
    bool macRoman = true;
    const QByteArray creator = MacRoman::fromUnicode(Creator->text(), &macRoman);
    if (!macRoman) {
        // Shows the user the code as converted and stops, so that nothing is built until Compile
        // is pressed again.
        Creator->setText(MacRoman::toUnicode(creator));
        DialogTools::Note(QStringLiteral("Creator code used non-MacRoman characters, and has been changed. Please review."));
        return;
    }
    // MacRoman has one byte for each character, so this counts characters: "ABC" gives 3 and is
    // refused.
    if (creator.size() != 4) {
        DialogTools::Fatal(QStringLiteral("Creator codes must be 4 characters in length."));
        return;
    }
    // Keeps the project and tables alive should the dialog close during a build.
    const ProjectPtr project = project_;
    const std::shared_ptr<const CompiledTables> tables = tables_;
    // Each Compile starts beside the project; its second game beside its first.
    gamesFolder_.clear();
    // True ends the whole action: the Windows game is not built, the settings keep their old
    // values and this code does not close the dialog.
    if (Platforms[2]->isChecked() && CompileMac())
        return;
    if (Platforms[0]->isChecked() && CompileWindows())
        return;
    // Goes through the local pointer, so the settings reach the project that was built even if
    // project_ has changed meanwhile.
    GameSettings& settings = project->Settings;
    settings.CreatorCode = MacRoman::toUnicode(creator);
    settings.Ver1 = VersionValue(v1->text());
    settings.Ver2 = VersionValue(v2->text());
    settings.Ver3 = VersionValue(v3->text());
    settings.VerText = vtext->text();
    // Only while the document still holds the project that was built.
    if (document_ && document_->project() == project) {
        // Announced after all five settings are written, so whoever reads them in answer finds the
        // new values.
        document_->announceSettings();
        document_->setChanged(true);
    }
    // The window is deleted after its close, so this stays the last step.
    close();
}

void CompileSetup::PushButton2_Action()
{
    // Drops the edits: the settings are written only at the end of a Compile.
    close();
}
