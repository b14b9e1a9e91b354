/*
 * Adds to the layout cost what a styled piece of text brings for the first time. The one-argument
 * overload charges its characters; then the font name, the face and each further script are looked
 * up in the two sets, so a repeat costs nothing.
 */
#include "model/rtf/rtfcost.h"

namespace {

// The scripts Qt draws only in fonts whose OpenType tables know them.
bool needsOpenType(QChar::Script script)
{
    return (script >= QChar::Script_Syriac && script <= QChar::Script_Sinhala) || script == QChar::Script_Khmer
        || script == QChar::Script_Nko;
}

}  // namespace

void RtfCost::addText(QStringView text, const StyledTextStyle& style)
{
    addText(text);
    if (!m_fonts.contains(style.fontName)) {
        m_layout += Font;
        m_fonts.insert(style.fontName);
    }
    LoadedFace face{style.fontName, qMax(1, qRound(style.size)), style.bold, style.italic};
    if (!m_faces.contains(face)) {
        // The key's script is still Unknown here, which stands for the face itself; the loop below
        // reuses the key with each script filled in.
        m_layout += Face;
        m_faces.insert(face);
    }
    QChar::Script last = QChar::Script_Unknown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(text[i], text[++i]);
        face.script = QChar::script(c);
        if (face.script == last || face.script == QChar::Script_Common || face.script == QChar::Script_Inherited
            || face.script == QChar::Script_Unknown || face.script == QChar::Script_Latin)
            continue;
        // Neutral and Latin characters leave this alone, so Greek words with spaces between them
        // take one lookup.
        last = face.script;
        if (!m_faces.contains(face)) {
            m_layout += needsOpenType(face.script) ? OpenTypeFace : ScriptFace;
            m_faces.insert(face);
        }
    }
}
