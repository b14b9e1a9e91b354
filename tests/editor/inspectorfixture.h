#pragma once

#include "editor/testeditorsettings.h"
#include "editor/inspector/propertieseditor.h"
#include "editormenu.h"
#include "framework/controls/colorwell.h"
#include "framework/controls/numberfield.h"
#include "framework/playback/soundplayer.h"
#include "framework/windows/windowmodule.h"
#include "script/text/scriptlocation.h"
#include "support/silentsoundplayer.h"
#include "support/popupchoice.h"
#include "support/openwindow.h"
#include "framework/windows/windowregistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>

// Stand-in for a card's script window: the list rows as the script editor
// makes them; its list may be unnamed.
class ScriptEditor : public Window {
    Q_OBJECT
public:
    explicit ScriptEditor(int card, bool namedList = true)
        : Window(FrameKind::Document)
        , myCardNum(card)
    {
        ListBox1 = new QListWidget(this);
        if (namedList)
            ListBox1->setObjectName(QStringLiteral("ListBox1"));
        ScriptField = new QPlainTextEdit(this);
        ScriptField->setObjectName(QStringLiteral("ScriptField"));
        setWindowTitle(QStringLiteral("Card #%1 Scripting").arg(card));
    }
    void fill(const QVCard& card)
    {
        ListBox1->addItem(QStringLiteral("Buttons"));
        for (int b = 1; b <= card.NumButtons; ++b)
        {
            const QString caption = card.Buttons[b]->Caption.trimmed();
            ListBox1->addItem(QStringLiteral("   ") + (caption.isEmpty() ? QStringLiteral("Button #%1").arg(b) : caption));
        }
        ListBox1->addItem(QString());
        ListBox1->addItem(QStringLiteral("Click-Areas"));
        for (int a = 1; a <= card.ClickAreaCount(); ++a)
            ListBox1->addItem(QStringLiteral("   Click-Area #%1").arg(a));
        ListBox1->addItem(QString());
        ListBox1->addItem(QStringLiteral("Events"));
        ListBox1->addItem(QStringLiteral("   Open Card"));
        ListBox1->addItem(QStringLiteral("   Close Card"));
    }
    // Chooses the script's row and focuses the field, as the script editor does.
    void select(const ScriptLocation& location)
    {
        QString wanted = QStringLiteral("   Open Card");
        if (location.kind() == ScriptLocation::Kind::CardButton)
            wanted = ListBox1->item(location.object())->text();
        else if (location.kind() == ScriptLocation::Kind::CardClickArea)
            wanted = QStringLiteral("   Click-Area #%1").arg(location.object());
        ListBox1->setCurrentItem(ListBox1->findItems(wanted, Qt::MatchExactly).value(0));
        ScriptField->setFocus();
    }
    QStringList rows() const
    {
        QStringList texts;
        for (int row = 0; row < ListBox1->count(); ++row)
            texts << ListBox1->item(row)->text();
        return texts;
    }
    int myCardNum = 0;
    QListWidget* ListBox1;
    QPlainTextEdit* ScriptField;
};

// The open stand-in of card n.
inline ScriptEditor* standIn(int32_t card)
{
    for (Window* open : WindowRegistry::windows()) {
        if (auto* scripts = qobject_cast<ScriptEditor*>(open); scripts && scripts->myCardNum == card)
            return scripts;
    }
    return nullptr;
}

// The card editor window with a project of three cards (card 1: eight
// buttons, four click areas) and the sounds "Bell", "Drum" and "Wind"; the
// inspector is open as showing the first card leaves it. Sounds play
// silently; the card editor window opens the stand-in above at a script as
// the shell's script shower opens the script editor.
class InspectorTest : public EditorMenuTest {
protected:
    InspectorTest()
    {
        testEditorSettings().PropPos.clear();
        SoundPlayer::setFactory([] { return std::make_unique<SilentSoundPlayer>(); });
    }
    ~InspectorTest() override
    {
        if (MainWin* editor = existingWindow<MainWin>()) {
            editor->document().setChanged(false);
            editor->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SoundPlayer::setFactory({});
        testEditorSettings().PropPos.clear();
        testEditorSettings().propertiesopen = false;
    }

    static ProjectPtr inspectorProject(int windowSize = 1)
    {
        ProjectPtr project = cardProject(3, windowSize);
        for (int i = 1; i <= 4; ++i) {
            auto area = std::make_shared<QVClickArea>();
            area->left = 20 * i;
            area->top = 10;
            area->width = 10;
            area->height = 10;
            area->clicknum = i;
            area->Script = QByteArray("BEEP ") + QByteArray::number(i);
            project->Cards[1]->ClickAreas.append(area);
        }
        for (const char* name : {"Bell", "Drum", "Wind"}) {
            auto sound = std::make_shared<QVSound>();
            sound->name = name;
            // Each sound's data is its name, so that a player tells which it plays.
            sound->data = name;
            sound->isQuickTimeSound = true;
            project->Sounds.append(sound);
        }
        return project;
    }
    MainWin* openInspected(ProjectPtr project = inspectorProject())
    {
        window = open(std::move(project));
        window->setScriptShower([this](const ScriptLocation& location) {
            if (!standIn(location.card())) {
                auto* made = new ScriptEditor(location.card(), namedList);
                made->fill(*window->cardDocument().project()->Cards[location.card()]);
                made->show();
                ++opened;
            }
            standIn(location.card())->select(location);
        });
        dialogs().reset();
        return window;
    }
    static PropertiesEditor* inspector() { return existingWindow<PropertiesEditor>(); }
    QVCardPtr card1() { return window->cardDocument().project()->Cards[1]; }
    ScriptEditor* scripts(int card = 1) { return standIn(card); }
    // The sounds the silent players were asked to play.
    static int plays()
    {
        int count = 0;
        for (const SilentSoundPlayer* player : SilentSoundPlayer::instances())
            count += int(player->calls().count(QStringLiteral("play")));
        return count;
    }
    // The sounds started and not stopped since, by name: a sound played
    // once is counted after it ended by itself, as nothing stopped it.
    static QStringList sounding()
    {
        QStringList names;
        for (const SilentSoundPlayer* player : SilentSoundPlayer::instances()) {
            if (!player->calls().isEmpty() && player->calls().back() == QStringLiteral("play"))
                names << QString::fromUtf8(player->loadedData());
        }
        return names;
    }
    static QStringList rows(const QComboBox* popup)
    {
        QStringList texts;
        for (int row = 0; row < popup->count(); ++row)
            texts << popup->itemText(row);
        return texts;
    }

    MainWin* window = nullptr;
    int opened = 0;
    // Whether the script windows that the opener makes name their list.
    bool namedList = true;
};
