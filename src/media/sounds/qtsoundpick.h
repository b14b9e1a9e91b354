#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QTreeWidget;

// The "Choose Track" dialog: the author picks one of a file's sound tracks.
// Made anew for each choice.
class QTSoundPick : public QDialog {
    Q_OBJECT
public:
    explicit QTSoundPick(QWidget* parent = nullptr);

    // Adds a row with its two columns.
    void addRow(const QString& first, const QString& second);
    // The selected row from 0, or -1.
    int ListIndex() const;
    // Shows the dialog modally; returns when Import, Cancel or the close box ends it.
    void showModal();

    // Tests replace the modal loop with a function that plays the author's
    // part; an empty function restores the real one.
    using ModalRunner = std::function<void(QTSoundPick& dialog)>;
    static void setModalRunner(ModalRunner runner);

    QLabel* StaticText1; // the request to pick a track
    QTreeWidget* ListBox1; // the sound tracks
    QPushButton* PushButton1; // Import
    QPushButton* PushButton2; // Cancel

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ListBox1_Change();
    void PushButton1_Action();
    void PushButton2_Action();
    // The columns share the list's width 80% to 20%, the second at least as wide as its texts.
    void fitColumns();
};
