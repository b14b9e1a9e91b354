/*
 * Remembers the editor window's floating palettes, finds them again and makes those that are
 * missing. Lookups of the tool, information and properties palettes pass through open(), and a
 * show method builds a new palette only when that lookup finds none. The media palette is never
 * made here; it is asked for through the installed callback.
 */
#include "editor/card/palettes.h"

#include "editor/document/editorsettings.h"
#include "editor/palettes/information.h"
#include "editor/card/mainwin.h"
#include "editor/inspector/propertieseditor.h"
#include "editor/palettes/toolbarwin.h"
#include "framework/windows/windowregistry.h"

namespace {
// The palette while it is open; one closed (its deletion pending) is gone.
template <class T>
T* open(const QPointer<T>& palette)
{
    // The QPointer turns null only once the palette is destroyed; the registry covers the time
    // between closing and deletion.
    return palette && WindowRegistry::windows().contains(palette.data()) ? palette.data() : nullptr;
}
}

Palettes::Palettes(MainWin& editor) : editor_(editor) {}

Palettes::~Palettes() = default;

ToolbarWin* Palettes::tools() const
{
    return open(tools_);
}

Information* Palettes::information() const
{
    return open(information_);
}

PropertiesEditor* Palettes::properties() const
{
    return open(properties_);
}

void Palettes::enrol(ToolbarWin* tools)
{
    tools_ = tools;
}

void Palettes::enrol(Information* information)
{
    information_ = information;
}

void Palettes::enrol(PropertiesEditor* properties)
{
    properties_ = properties;
}

Window* Palettes::existing(Kind kind) const
{
    switch (kind) {
    case Kind::Tools:
        return tools();
    case Kind::Media:
        // Calling an empty std::function would throw, so an unset callback counts as no palette.
        return media_ ? media_() : nullptr;
    case Kind::Information:
        return information();
    case Kind::Properties:
        return properties();
    }
    return nullptr;
}

bool Palettes::isPalette(const Window* window) const
{
    for (Kind kind : Order) {
        // Without the null test, a null window would equal the nullptr of a palette that is not
        // open.
        if (window && existing(kind) == window)
            return true;
    }
    return false;
}

ToolbarWin& Palettes::showTools()
{
    if (!tools()) {
        auto* made = new ToolbarWin(editor_.cardDocument(), editor_.toolState(), editor_);
        // Enrolled before Open(), so tools_ is already set for whatever Open() runs.
        enrol(made);
        made->Open();
        made->show();
    }
    return *tools_;
}

Information& Palettes::showInformation()
{
    if (!information()) {
        auto* made = new Information(editor_.cardDocument());
        enrol(made);
        made->Open();
        made->show();
    }
    return *information_;
}

PropertiesEditor& Palettes::showProperties()
{
    // Opening shows it.
    if (!properties()) {
        auto* made = new PropertiesEditor(editor_.cardDocument(), editor_);
        enrol(made);
        made->Open();
    }
    return *properties_;
}

bool& Palettes::openFlag(Kind kind) const
{
    // The result refers into the editor's settings: assigning to it changes the setting itself,
    // though this method is const.
    EditorSettings& settings = editor_.settings();
    switch (kind) {
    case Kind::Tools:
        return settings.toolsopen;
    case Kind::Media:
        return settings.mediaopen;
    case Kind::Information:
        return settings.infoopen;
    case Kind::Properties:
        break;
    }
    return settings.propertiesopen;
}
