#pragma once

#include "gamebuild/buildchoices.h"
#include "framework/windows/window.h"
#include "framework/windows/windowslot.h"
#include "model/project/project.h"

#include <QPointer>
#include <QString>
#include <array>
#include <memory>

class CompiledTables;
class ProjectDocument;
class NumberField;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class SelectAllField;

// "Compile": the build dialog. The author ticks the platforms, the picture
// compression and the zip option, and checks the creator code, version and
// info text; Compile builds the ticked games from the project compiled just
// before, Mac first, and after a complete build stores those settings in the
// project, announces them, marks it changed and closes. At most one is open.
class CompileSetup : public Window {
    Q_OBJECT
public:
    CompileSetup();

    // Opens the slot's dialog (made when none is open) over the document's
    // project with the tables of its compile.
    static void Show(WindowSlot<CompileSetup>& slot, ProjectDocument& document,
                     std::shared_ptr<const CompiledTables> tables);

    // Labels 0 to 9: Platforms:, Creator code:, Version:, Info text:,
    // Compression: (zip), the two points of the version, the zip note,
    // Compression: (pictures), Quality:.
    std::array<QLabel*, 10> PlainText{};
    // Member 2 is the Mac box, member 0 the Windows box; there is no member 1.
    std::array<QCheckBox*, 3> Platforms{};
    QCheckBox* UseJPEG = nullptr;
    QComboBox* JPEGQualPop = nullptr;
    QWidget* Separator1 = nullptr; // line above the creator code
    SelectAllField* Creator = nullptr;
    NumberField* v1 = nullptr;
    NumberField* v2 = nullptr;
    NumberField* v3 = nullptr;
    SelectAllField* vtext = nullptr;
    QWidget* Separator2 = nullptr; // line above the archive option
    QCheckBox* sit = nullptr;
    QPushButton* PushButton2 = nullptr; // Cancel
    QPushButton* PushButton1 = nullptr; // Compile

    // Compile and Cancel.
    void PushButton1_Action();
    void PushButton2_Action();
    void Platforms_Action();
    void UseJPEG_Action();

    // The builds, reading the dialog's fields; true when cancelled or failed.
    bool CompileMac();
    bool CompileWindows();

    // A version field's number as the project stores it: 0 to 255.
    static int VersionValue(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fill();
    BuildChoices choices() const;

    // The folder the save dialogs of this Compile start in.
    QString gamesFolder_;
    QPointer<ProjectDocument> document_;
    ProjectPtr project_;
    std::shared_ptr<const CompiledTables> tables_;
};
