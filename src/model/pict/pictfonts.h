#pragma once

#include <QFont>
#include <QHash>
#include <QString>

// The fonts of picture text: a font number names a font of the Mac, through
// the names that the picture gives (FontName) or the system's own numbers,
// and the name maps to a font of this machine as every stored font name does.
class PictFonts {
public:
    // The FontName opcode: `number` is `name` from here on.
    void name(int number, const QString& name);
    // Whether the family of the font of that number is yet to be found:
    // each name is looked up once, at its first font().
    bool needsLookUp(int number) const;
    // The font for text of that number, size (pixels; 0 the usual 12) and
    // face (QuickDraw style bits).
    QFont font(int number, int size, int face);

private:
    QString nameOf(int number) const;

    QHash<int, QString> m_names;
    QHash<QString, QString> m_families; // by name
};
