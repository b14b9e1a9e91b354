/*
 * Hands out the editor's pictures and paint cursors, all from one ArtworkLibrary over the embedded
 * folder ":/artwork". Each accessor only calls library() and then picture() or cursor() with a
 * fixed file name or id. The first accessor called therefore registers the resources, creates the
 * library and books the release of the cursors for the application's end. The table at the end
 * lists the picture accessors with their names and file names, so that they can be gone through in
 * a loop.
 */
#include "framework/graphics/editorartwork.h"

#include <QCoreApplication>

// Must stay outside any namespace: the macro declares the resource's initialiser where it stands,
// and inside a namespace the linker would look for the wrong symbol.
static void initArtworkResources()
{
    // The resources live in a static library: registered on first use.
    Q_INIT_RESOURCE(artwork);
}

ArtworkLibrary& EditorArtwork::library()
{
    // The lambda runs once, on the first call; C++ makes other threads that arrive meanwhile wait
    // for it. The library is held by a plain pointer and never deleted, so no destructor runs for
    // it during static destruction and pictures held there stay valid until the process ends.
    static ArtworkLibrary* shared = [] {
        // Has to come before the first read, since paths below ":/artwork" are found only once the
        // resources are registered.
        initArtworkResources();
        auto* created = new ArtworkLibrary(QStringLiteral(":/artwork"));
        // Cursors hold window-system objects: let go of them while the application is still there.
        qAddPostRoutine([] { library().releaseCursors(); });
        // The post routine above calls library() too, but Qt runs it only when the
        // QCoreApplication ends, with shared long set. Calling library() directly in this lambda
        // would re-enter the initialisation of shared, which is undefined behaviour.
        return created;
    }();
    return *shared;
}

// Every caller gets the same shared picture, so a change made to it through one accessor call
// shows wherever else that picture is used. The result can be nullptr and has to be checked.
PicturePtr EditorArtwork::tabbarmid() { return library().picture(QStringLiteral("tabbarmid.png")); }
PicturePtr EditorArtwork::tabbarend() { return library().picture(QStringLiteral("tabbarend.png")); }
PicturePtr EditorArtwork::tabbarguts() { return library().picture(QStringLiteral("tabbarguts.png")); }
PicturePtr EditorArtwork::tabbarstart() { return library().picture(QStringLiteral("tabbarstart.png")); }
PicturePtr EditorArtwork::tabbarstartblue() { return library().picture(QStringLiteral("tabbarstartblue.png")); }
PicturePtr EditorArtwork::tabbargutsblue() { return library().picture(QStringLiteral("tabbargutsblue.png")); }
PicturePtr EditorArtwork::tabbarendblue() { return library().picture(QStringLiteral("tabbarendblue.png")); }
// The icon and mask accessors return separate pictures; nothing here joins a mask to its icon.
PicturePtr EditorArtwork::SoundIcon() { return library().picture(QStringLiteral("SoundIcon.png")); }
PicturePtr EditorArtwork::SoundMask() { return library().picture(QStringLiteral("SoundMask.png")); }
PicturePtr EditorArtwork::IndentMask() { return library().picture(QStringLiteral("IndentMask.png")); }
PicturePtr EditorArtwork::addmask() { return library().picture(QStringLiteral("addmask.png")); }
PicturePtr EditorArtwork::IndentIcon() { return library().picture(QStringLiteral("IndentIcon.png")); }
PicturePtr EditorArtwork::addicon() { return library().picture(QStringLiteral("addicon.png")); }
PicturePtr EditorArtwork::removeicon() { return library().picture(QStringLiteral("removeicon.png")); }
// The file name differs from the accessor's name here, as it does for the two card arrows below.
PicturePtr EditorArtwork::SpriteIcon() { return library().picture(QStringLiteral("Sprite.png")); }
// From here on the pictures are GIFs, which the library makes Transparent. Replacing one by a PNG
// file would also change how its white pixels are drawn.
PicturePtr EditorArtwork::bug() { return library().picture(QStringLiteral("bug.gif")); }
PicturePtr EditorArtwork::drawoval() { return library().picture(QStringLiteral("drawoval.gif")); }
PicturePtr EditorArtwork::filloval() { return library().picture(QStringLiteral("filloval.gif")); }
PicturePtr EditorArtwork::fillroundrect() { return library().picture(QStringLiteral("fillroundrect.gif")); }
PicturePtr EditorArtwork::drawroundrect() { return library().picture(QStringLiteral("drawroundrect.gif")); }
PicturePtr EditorArtwork::drawrect() { return library().picture(QStringLiteral("drawrect.gif")); }
PicturePtr EditorArtwork::fillrect() { return library().picture(QStringLiteral("fillrect.gif")); }
PicturePtr EditorArtwork::flood() { return library().picture(QStringLiteral("flood.gif")); }
PicturePtr EditorArtwork::brush() { return library().picture(QStringLiteral("brush.gif")); }
PicturePtr EditorArtwork::eyedropper() { return library().picture(QStringLiteral("eyedropper.gif")); }
PicturePtr EditorArtwork::pencil() { return library().picture(QStringLiteral("pencil.gif")); }
PicturePtr EditorArtwork::clickarea() { return library().picture(QStringLiteral("clickarea.gif")); }
PicturePtr EditorArtwork::eraser() { return library().picture(QStringLiteral("eraser.gif")); }
PicturePtr EditorArtwork::nextcardarrow() { return library().picture(QStringLiteral("rightarrow.gif")); }
PicturePtr EditorArtwork::prevcardarrow() { return library().picture(QStringLiteral("leftarrow.gif")); }
PicturePtr EditorArtwork::sys7sound() { return library().picture(QStringLiteral("sys7sound.gif")); }
PicturePtr EditorArtwork::playicon() { return library().picture(QStringLiteral("playicon.gif")); }
PicturePtr EditorArtwork::pause() { return library().picture(QStringLiteral("pause.gif")); }
// Differs from removeicon() only in the file's ending: "removeicon.gif" here, "removeicon.png"
// there. The same holds for addiconsm() and addicon(), so the ending must stay part of the name.
PicturePtr EditorArtwork::removeiconsm() { return library().picture(QStringLiteral("removeicon.gif")); }
PicturePtr EditorArtwork::addiconsm() { return library().picture(QStringLiteral("addicon.gif")); }

// The number picks both the image and the hotspot: 168 reads "cursor168.png" and takes the hotspot
// the cursor table gives for 168. A caller that keeps the returned pointer keeps the cursor alive
// even after the library has let go of it.
MouseCursorPtr EditorArtwork::crosshaircircled() { return library().cursor(168); }
MouseCursorPtr EditorArtwork::erasercursor() { return library().cursor(169); }
MouseCursorPtr EditorArtwork::eyedroppercursor() { return library().cursor(170); }
MouseCursorPtr EditorArtwork::floodcursor() { return library().cursor(171); }
MouseCursorPtr EditorArtwork::pencilcursor() { return library().cursor(172); }
MouseCursorPtr EditorArtwork::brushcursor() { return library().cursor(173); }

// Rows repeat the file names of the accessors above by hand, so both places have to change
// together. The size also stands in the header: a row too many does not compile, but a missing one
// leaves a last entry of null pointers. Cursors have no rows. Filling the table reads no file;
// that happens when an accessor is called.
const EditorArtwork::Entry EditorArtwork::pictures[35] = {
    {"tabbarmid", &EditorArtwork::tabbarmid, "tabbarmid.png"},
    {"tabbarend", &EditorArtwork::tabbarend, "tabbarend.png"},
    {"tabbarguts", &EditorArtwork::tabbarguts, "tabbarguts.png"},
    {"tabbarstart", &EditorArtwork::tabbarstart, "tabbarstart.png"},
    {"tabbarstartblue", &EditorArtwork::tabbarstartblue, "tabbarstartblue.png"},
    {"tabbargutsblue", &EditorArtwork::tabbargutsblue, "tabbargutsblue.png"},
    {"tabbarendblue", &EditorArtwork::tabbarendblue, "tabbarendblue.png"},
    {"SoundIcon", &EditorArtwork::SoundIcon, "SoundIcon.png"},
    {"SoundMask", &EditorArtwork::SoundMask, "SoundMask.png"},
    {"IndentMask", &EditorArtwork::IndentMask, "IndentMask.png"},
    {"addmask", &EditorArtwork::addmask, "addmask.png"},
    {"IndentIcon", &EditorArtwork::IndentIcon, "IndentIcon.png"},
    {"addicon", &EditorArtwork::addicon, "addicon.png"},
    {"removeicon", &EditorArtwork::removeicon, "removeicon.png"},
    {"SpriteIcon", &EditorArtwork::SpriteIcon, "Sprite.png"},
    {"bug", &EditorArtwork::bug, "bug.gif"},
    {"drawoval", &EditorArtwork::drawoval, "drawoval.gif"},
    {"filloval", &EditorArtwork::filloval, "filloval.gif"},
    {"fillroundrect", &EditorArtwork::fillroundrect, "fillroundrect.gif"},
    {"drawroundrect", &EditorArtwork::drawroundrect, "drawroundrect.gif"},
    {"drawrect", &EditorArtwork::drawrect, "drawrect.gif"},
    {"fillrect", &EditorArtwork::fillrect, "fillrect.gif"},
    {"flood", &EditorArtwork::flood, "flood.gif"},
    {"brush", &EditorArtwork::brush, "brush.gif"},
    {"eyedropper", &EditorArtwork::eyedropper, "eyedropper.gif"},
    {"pencil", &EditorArtwork::pencil, "pencil.gif"},
    {"clickarea", &EditorArtwork::clickarea, "clickarea.gif"},
    {"eraser", &EditorArtwork::eraser, "eraser.gif"},
    {"nextcardarrow", &EditorArtwork::nextcardarrow, "rightarrow.gif"},
    {"prevcardarrow", &EditorArtwork::prevcardarrow, "leftarrow.gif"},
    {"sys7sound", &EditorArtwork::sys7sound, "sys7sound.gif"},
    {"playicon", &EditorArtwork::playicon, "playicon.gif"},
    {"pause", &EditorArtwork::pause, "pause.gif"},
    {"removeiconsm", &EditorArtwork::removeiconsm, "removeicon.gif"},
    {"addiconsm", &EditorArtwork::addiconsm, "addicon.gif"},
};
