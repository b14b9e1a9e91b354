#include "player/game/textwindow.h"

#include "framework/graphics/fontmapper.h"
#include "framework/controls/longwordwrap.h"
#include "framework/windows/menuhandlers.h"
#include "framework/windows/menuitemnames.h"
#include "framework/dialogs/showntext.h"
#include "framework/windows/windowmodule.h"
#include "player/game/gamewindow.h"
#include "player/game/runtimemenu.h"

#include <QMenuBar>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TextWindow::TextWindow(GameWindow& game) : Window(FrameKind::Document), game_(&game)
{
    // The field keeps margins of 20 left, right and bottom and 14 at the top.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 14, 20, 20);
    RuntimeMenu::Install(this, true);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(400, 250);
    setWindowTitle(QString());

    EditField1 = new QPlainTextEdit(this);
    EditField1->setObjectName(QStringLiteral("EditField1"));
    layout->addWidget(EditField1);
    EditField1->setReadOnly(true);
    LongWordWrap::keep(*EditField1);
    EditField1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    EditField1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    EditField1->setFont(FontMapper::font(QStringLiteral("System"), 12));
    QPalette palette = EditField1->palette();
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Base, Qt::white);
    EditField1->setPalette(palette);

    MenuHandlers::AddMenuHandler(this, MenuItemNames::FileClose, [this] { return _FileClose_Action(); });
    MenuHandlers::setEnablingHandler(this, [] { RuntimeMenu::FileClose()->setEnabled(true); });
}

void TextWindow::Open()
{
    // A game window closed meanwhile counts as none: the bar shows.
    const GameWindow* game = game_ && !game_->closed() ? game_.data() : nullptr;
    if (QWidget* bar = findChild<QMenuBar*>())
        bar->setVisible(!(game && game->setup().project->Settings.hidemenubar));
}

bool TextWindow::_FileClose_Action()
{
    close();
    return true;
}

void TextWindow::ShowText(const QString& title, const QString& text)
{
    show();
    setWindowTitle(ShownText::head(title, ShownText::Title));
    // The field lays out all it holds: a long text shows its head.
    QString plain = ShownText::head(text, ShownText::Page);
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    plain.replace(QChar(13), QChar(10));
    EditField1->setPlainText(plain);
    WindowModule::Center(this);
}
