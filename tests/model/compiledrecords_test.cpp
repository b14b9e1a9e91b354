#include "bytes.h"
#include "model/project/gamesettings.h"
#include "model/project/picturefilewriter.h"
#include "model/project/qvbutton.h"
#include "model/project/qvcard.h"
#include "model/project/qvclickarea.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The compiled forms of the records of a game data file.

namespace {

QByteArray zeros(int count)
{
    return QByteArray(count, '\0');
}

class CompiledCardTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    QRandomGenerator random{3};
    PictureFileWriter pictures{FolderItem(folder.path()), PictureExportSettings{}, random};
};

} // namespace

TEST(CompiledRecordsTest, ButtonHoldsItsScriptNumber)
{
    QVButton button;
    button.Enabled = true;
    button.Visible = true;
    button.Bold = true;
    button.Caption = QStringLiteral("OK");
    button.Script = "BEEP";
    button.GoToCard = 2;
    button.CompiledScript = 7;
    EXPECT_EQ(button.ExportAsString(true),
              bytesOf({0xC4, 0x02, 0x4F, 0x4B, 0, 0, 0, 7, 0, 2, 0, 0x20, 0}));
    button.CompiledScript = 0xFFFFFF;
    EXPECT_EQ(button.ExportAsString(true).mid(4, 4), bytesOf({0, 0xFF, 0xFF, 0xFF}));
}

TEST(CompiledRecordsTest, ClickAreaHoldsItsScriptNumber)
{
    QVClickArea area;
    area.enabled = true;
    area.Script = "BEEP";
    area.CompiledScript = 0x012345;
    area.top = 1;
    area.left = 2;
    area.width = 3;
    area.height = 4;
    area.gotocard = 5;
    area.domenu = 6;
    const QByteArray expected = bytesOf({0x80, 0, 0x01, 0x23, 0x45, 0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 6});
    EXPECT_EQ(area.ExportAsString(true), expected);
    EXPECT_EQ(QVClickArea().ExportAsString(true).size(), QVClickArea().ExportAsString(false).size());
}

TEST(CompiledRecordsTest, SettingsBlockHoldsTheGameName)
{
    GameSettings settings;
    EXPECT_EQ(settings.ExportGlobals(true, QString()).size(), 16);

    settings.numcards = 3;
    settings.CreatorCode = QStringLiteral("bad");
    settings.HideDesk = true;
    settings.AboutTXT = QStringLiteral("A");
    settings.WindowSize = 5;
    settings.begincard = 2;
    settings.HasGameMenu = true;
    settings.GameMenuName = QStringLiteral("G");
    settings.hidemenubar = true;
    const QByteArray expected = QByteArray::fromHex("0003") + bytesOf({5}) + "Caf\xC3\xA9" + "100" + bytesOf({1})
        + "A" + bytesOf({5, 0, 2}) + "001" + bytesOf({1}) + "G" + "01";
    EXPECT_EQ(settings.ExportGlobals(true, QStringLiteral("Caf\u00e9")), expected);
}

TEST_F(CompiledCardTest, EmptyCardIs79Bytes)
{
    const QByteArray expected = bytesOf({0, 0, 0, 0x10}) + zeros(17 * 4) + zeros(1) + zeros(3) + zeros(3);
    const std::optional<QByteArray> record = QVCard().ExportCompiled(pictures);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->size(), 79);
    EXPECT_EQ(*record, expected);
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST_F(CompiledCardTest, RecordNamesThePictureFileAndCompiledScripts)
{
    QVCard card;
    card.NumButtons = 2;
    card.Picture = Picture::create(5, 4);
    card.Scripts[0] = "BEEP";
    card.CompiledScripts[0] = 0x01020304;
    card.CompiledScripts[16] = 9;
    card.Buttons[2]->CompiledScript = 11;
    auto area = std::make_shared<QVClickArea>();
    area->CompiledScript = 12;
    card.ClickAreas.append(area);
    card.PlaySound = "ding";

    const std::optional<QByteArray> record = card.ExportCompiled(pictures);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->mid(4, 4), bytesOf({1, 2, 3, 4}));
    EXPECT_EQ(record->mid(4 + 16 * 4, 4), bytesOf({0, 0, 0, 9}));

    const int pictureAt = 4 + 17 * 4;
    const int nameLength = uint8_t(record->at(pictureAt));
    const QString name = QString::fromUtf8(record->mid(pictureAt + 1, nameLength));
    ASSERT_EQ(pictures.writtenFiles().size(), 1u);
    EXPECT_EQ(name, pictures.writtenFiles().front().Name());

    QByteArray tail = bytesOf({0, 0, 0});
    for (const QVButtonPtr& button : {card.Buttons[1], card.Buttons[2]}) {
        const QByteArray button_record = button->ExportAsString(true);
        tail += bytesOf({0, 0, int(button_record.size())}) + button_record;
    }
    tail += bytesOf({1, 0, 0, 17}) + area->ExportAsString(true) + bytesOf({0, 4}) + "ding";
    EXPECT_EQ(record->mid(pictureAt + 1 + nameLength), tail);
}

TEST_F(CompiledCardTest, APictureFileThatCannotBeWrittenGivesNoRecord)
{
    QRandomGenerator other(5);
    PictureFileWriter nowhere(FolderItem(folder.filePath(QStringLiteral("missing/folder"))), {}, other);
    QVCard card;
    card.Picture = Picture::create(2, 2);
    EXPECT_FALSE(card.ExportCompiled(nowhere));
    EXPECT_FALSE(nowhere.errorString().isEmpty());
}
