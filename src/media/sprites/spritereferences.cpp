#include "media/sprites/spritereferences.h"

#include <QString>

namespace {

bool namesSprite(const QByteArray& line)
{
    const QByteArray word = line.trimmed().split(' ').value(0).toUpper();
    return word == "CREATESPRITE" || word == "RECREATESPRITE";
}

bool sameName(const QByteArray& a, const QByteArray& b)
{
    return QString::fromUtf8(a).compare(QString::fromUtf8(b), Qt::CaseInsensitive) == 0;
}

// Replaces the literals of the line that hold the old name.
int renameInLine(QByteArray& line, const QByteArray& oldName, const QByteArray& newName)
{
    int changed = 0;
    QByteArray result;
    qsizetype at = 0;
    while (true) {
        const qsizetype open = line.indexOf('"', at);
        const qsizetype close = open < 0 ? -1 : line.indexOf('"', open + 1);
        if (close < 0)
            break;
        const QByteArray literal = line.mid(open + 1, close - open - 1);
        result += line.mid(at, open + 1 - at);
        if (sameName(literal, oldName)) {
            result += newName;
            ++changed;
        } else {
            result += literal;
        }
        result += '"';
        at = close + 1;
    }
    if (changed)
        line = result + line.mid(at);
    return changed;
}

// Lines of a script are separated by CR.
int renameInScript(QByteArray& script, const QByteArray& oldName, const QByteArray& newName)
{
    if (newName.contains('"') || oldName == newName || script.isEmpty())
        return 0;
    QList<QByteArray> lines = script.split('\r');
    int changed = 0;
    for (QByteArray& line : lines) {
        if (namesSprite(line))
            changed += renameInLine(line, oldName, newName);
    }
    if (changed)
        script = lines.join('\r');
    return changed;
}

} // namespace

int SpriteReferences::Rename(Project& project, const QByteArray& oldName, const QByteArray& newName)
{
    int changed = 0;
    auto rename = [&](QByteArray& script) { changed += renameInScript(script, oldName, newName); };
    for (const QVCardPtr& card : project.Cards) {
        for (QByteArray& script : card->Scripts)
            rename(script);
        for (const QVButtonPtr& button : card->Buttons)
            rename(button->Script);
        for (const QVClickAreaPtr& area : card->ClickAreas)
            rename(area->Script);
    }
    for (QByteArray& script : project.GlobalScripts)
        rename(script);
    for (const QVMethodPtr& method : project.Methods)
        rename(method->Script);
    for (const QVGameMenuItemPtr& item : project.GameMenuItems)
        rename(item->script);
    return changed;
}
