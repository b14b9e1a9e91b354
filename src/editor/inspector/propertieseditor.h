#pragma once

#include "framework/windows/window.h"
#include "model/project/qvbutton.h"
#include "model/project/qvcard.h"
#include "model/project/qvclickarea.h"

#include <QByteArray>
#include <QPointer>
#include <array>

class ColorWell;
class CardDocument;
class CardView;
struct EditorSettings;
class NumberField;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class SelectAllField;

// The properties inspector: a floating palette with one page for a card
// button, one for a click area and one for the card itself. The card editor
// window hands it the selected object; each control writes its change
// straight into that object and marks the project changed, but only when
// the value really changes. Made for the card editor window, whose palettes
// list holds it.
class PropertiesEditor : public Window {
    Q_OBJECT
public:
    enum Page { ButtonPage = 0, ClickAreaPage = 1, CardPage = 2, BlankPage = 3 };

    PropertiesEditor(CardDocument& document, CardView& view);
    ~PropertiesEditor() override;

    // The object loaded into the page shown; none of the others is.
    const QVCardPtr& shownCard() const { return MyCard; }
    const QVButtonPtr& shownButton() const { return MyButton; }
    const QVClickAreaPtr& shownClickArea() const { return MyCA; }

    QStackedWidget* PagePanel1 = nullptr; // the card, button and click-area pages
    std::array<QLabel*, 17> GenericText{};

    // Button page.
    QCheckBox* BTNenabled = nullptr;
    QCheckBox* BTNvisible = nullptr;
    SelectAllField* BTNcaption = nullptr;
    QCheckBox* BTNbold = nullptr;
    QCheckBox* BTNitalic = nullptr;
    QCheckBox* BTNunder = nullptr;
    QComboBox* BTNSoundToPlay = nullptr;
    QCheckBox* BTNpauseSnd = nullptr;
    QCheckBox* BTNloopSound = nullptr;
    QCheckBox* BTNdoMenu = nullptr;
    QComboBox* BTNmenuToDo = nullptr;
    NumberField* BTNgoToCard = nullptr;
    QPushButton* BTNScriptEdit = nullptr;

    // Click-area page.
    QCheckBox* CAEnabled = nullptr;
    QCheckBox* CAInvert = nullptr;
    QCheckBox* CAImmediate = nullptr;
    QComboBox* CAsoundToPlay = nullptr;
    QCheckBox* CApausesnd = nullptr;
    QCheckBox* CAloopsound = nullptr;
    QCheckBox* CAdomenu = nullptr;
    QComboBox* CAmenutodo = nullptr;
    NumberField* CAgotocard = nullptr;
    QPushButton* DeleteCA = nullptr;
    QPushButton* CAScriptEdit = nullptr;

    // Card page.
    QComboBox* CARDbuttons = nullptr;
    QCheckBox* CARDwide = nullptr;
    QCheckBox* CARDFramePic = nullptr;
    QCheckBox* CARDFrameText = nullptr;
    ColorWell* CARDcolor = nullptr;
    QComboBox* CARDSoundToPlay = nullptr;
    QCheckBox* CARDpauseSound = nullptr;
    QCheckBox* CARDloopSound = nullptr;
    QPushButton* CARDScriptEdit = nullptr;

    // Loads the selected object into its page.
    void setupBTN(const QVButtonPtr& button);
    void setupCA(const QVClickAreaPtr& clickArea);
    void setupCard(const QVCardPtr& card);
    // Keyboard focus to the button page's caption field, or to the
    // click-area page's target card field.
    void focusBTNcaption();
    void focusCAgotocard();

    void NilMeOut();
    void ChangePanel(int page, int height);
    // Fills a sound popup with "None", a separator and the project's sounds,
    // selecting the named one; raises no change of the popup.
    void BuildSound(QComboBox* popup, const QByteArray& soundName);
    // Rebuilds the sound popup of the page shown after the project's sounds
    // changed.
    void UpdateSound();
    void DefaultPos();

    // The go-to-card number that a field's text stands for: the number it
    // begins with, cut to a whole number and held to what the project file
    // stores (0 to 65535).
    static int32_t goToCardValue(const QString& text);

    // Handlers, run when their control changes (by the author or by code).
    void BTNenabled_Action();
    void BTNvisible_Action();
    void BTNcaption_TextChange();
    void BTNbold_Action();
    void BTNitalic_Action();
    void BTNunder_Action();
    void BTNSoundToPlay_Change();
    void BTNpauseSnd_Action();
    void BTNloopSound_Action();
    void BTNdoMenu_Action();
    void BTNmenuToDo_Change();
    void BTNgoToCard_TextChange();
    void BTNScriptEdit_Action();
    void CAEnabled_Action();
    void CAInvert_Action();
    void CAImmediate_Action();
    void CAsoundToPlay_Change();
    void CApausesnd_Action();
    void CAloopsound_Action();
    void CAdomenu_Action();
    void CAmenutodo_Change();
    void CAgotocard_TextChange();
    void CAScriptEdit_Action();
    void DeleteCA_Action();
    void CARDbuttons_Change();
    void CARDwide_Action();
    void CARDFramePic_Action();
    void CARDFrameText_Action();
    void CARDcolor_changedColor(const QColor& colour);
    void CARDSoundToPlay_Change();
    void CARDpauseSound_Action();
    void CARDloopSound_Action();
    void CARDScriptEdit_Action();

protected:
    void Open() override;
    void Close() override;

private:
    friend class Palettes;
    QVCardPtr MyCard;
    QVButtonPtr MyButton;
    QVClickAreaPtr MyCA;
    // The project's sound count when a sound popup was last built.
    int soundsListed_ = 0;

    void makeButtonPage(QWidget* page);
    void makeClickAreaPage(QWidget* page);
    void makeCardPage(QWidget* page);
    void connectButtonPage();
    void connectClickAreaPage();
    void connectCardPage();
    QLabel* label(QWidget* page, int index, const QString& text, const QRect& frame);
    // Runs the handler, guarded, when the box is ticked or cleared, the
    // popup's row changes, or the button is pushed.
    void onToggle(QCheckBox* box, void (PropertiesEditor::*handler)());
    void onChange(QComboBox* popup, void (PropertiesEditor::*handler)());
    void onPush(QPushButton* button, void (PropertiesEditor::*handler)());

    // Enables the two sound option boxes exactly when a sound row is chosen.
    static void soundRule(const QComboBox* popup, QCheckBox* pause, QCheckBox* loop);
    // The sound name of a popup's chosen row: empty for "None" (or no row).
    static QByteArray chosenSound(const QComboBox* popup);
    // Plays the project sound of the popup's chosen row once as the
    // editor's preview, in place of the one before; "None" stops it.
    void preview(const QComboBox* popup) const;
    // Shows the stored number again when the field's text reads otherwise.
    static void showStored(NumberField* field, int32_t stored);
    void markChanged();
    // Shows the button's caption and styles on the card editor window.
    void showOnEditor(const QVButton& button);
    // The project's window size code (1 while no editor is open).
    int32_t windowSize() const;
    // Stores the value and marks the project changed when it differs.
    template <class T>
    bool store(T& field, const T& value)
    {
        if (field == value)
            return false;
        field = value;
        markChanged();
        return true;
    }

    // Applies the button count on the popup to the card being edited; a
    // count chosen meanwhile is applied once this one is done.
    void applyButtonCount();
    // The card window's document and view; the view is asked only while
    // the document lives.
    QPointer<CardDocument> document_;
    CardView& view_;
    // Where the palette was and whether it is open, kept there.
    EditorSettings& settings_;
    bool countBusy_ = false;
    bool countPending_ = false;
};
