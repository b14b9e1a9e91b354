#pragma once

#include "framework/files/folderitem.h"

#include <QString>
#include <functional>

class App;
class ResourceSource;
struct EditorPreferences;

// The editor preferences file "Viririv Preferences": the editor preferences
// (EditorPreferences), the four palette positions among them, big-endian.
//
// Current form, version 1: version byte; four palettes (tool, information,
// media, properties) as signed left and top and unsigned width and height,
// 16 bits each; show variables, filter windows at full size (booleans);
// default cards (16 bits); reference window left, top (signed), width,
// height (unsigned), 16 bits each; script text size (byte); script font
// (length byte and UTF-8 bytes); show multiple compile errors, auto-save
// before running (booleans; version 0 lacks the last).
//
// The older form keeps the values as text resources in the file's resource
// fork; it is migrated to the current form once.
class PreferencesFile {
public:
    // What the preferences need from the application object.
    struct Services {
        std::function<void()> SetDefaults;
        std::function<bool(const QString& font)> FontExists;
    };

    // Reads into and writes from the preferences, which outlive it.
    PreferencesFile(FolderItem file, EditorPreferences& preferences, Services services);

    // The file in the user's preferences folder.
    static FolderItem location();
    // The application's reading of its preferences at start-up, and its
    // SavePreferences.
    static void read(App& app);
    static void write(App& app);

    // Reads the file: defaults and a new file when there is none, the older
    // form migrated, the current form read. Bad or missing values take their
    // defaults, and the author is told; nothing here stops the start-up.
    void Read();
    // Writes the current form from the current values; false (after telling
    // the author) when the file cannot be written.
    bool Write();
    // Takes the values of the older form, removes the old file and writes the
    // current form.
    void Migrate(const ResourceSource& resources);

private:
    static Services appServices(App& app);
    // Whether the file starts as the current form does.
    bool isCurrentForm() const;
    void readCurrentForm();

    FolderItem file_;
    EditorPreferences& prefs_;
    Services services_;
    bool damaged_ = false;
};
