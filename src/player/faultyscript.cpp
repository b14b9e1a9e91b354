/*
 * Turns the text that names a script's location into a ScriptLocation and passes it, with the
 * faulty line and the message, to the installed error views. Show first asks Recognised whether
 * the text has a known form; Read then picks out the numbers, event or name and looks methods and
 * menu items up in the project. Both must know the same forms. If a recognised method or item is
 * not in the project, Show displays nothing.
 */
#include "player/faultyscript.h"

#include "framework/dialogtools.h"
#include "framework/framework.h"
#include "model/qvgamemenuitem.h"
#include "model/qvmethod.h"
#include "script/compileerrorviews.h"
#include "script/eventvocabulary.h"
#include "script/scriptlocation.h"

namespace {

const QString kMenuItemEnding = QStringLiteral(" Menu Item");

// Field n (from 1) of the text split at the separator; empty past the last.
QString field(const QString& text, const QString& separator, int n)
{
    const QStringList fields = text.split(separator);
    return n >= 1 && n <= fields.size() ? fields[n - 1] : QString();
}

// The whole number at the start of the text ("3," gives 3), 0 for none.
int32_t leadingNumber(const QString& text)
{
    qsizetype end = 0;
    if (end < text.size() && (text[end] == QLatin1Char('-') || text[end] == QLatin1Char('+')))
        ++end;
    while (end < text.size() && text[end].isDigit())
        ++end;
    // toInt fails on an empty text, a lone sign or a number too large for 32 bits, and each of
    // these gives 0.
    bool ok = false;
    const int32_t value = text.left(end).toInt(&ok);
    return ok ? value : 0;
}

bool isMethodForm(const QString& location)
{
    // The second word decides, cut at its comma, so "Foo Method" and "Foo Method, ..." both match.
    return field(location, QStringLiteral(" "), 2).section(QLatin1Char(','), 0, 0) == QLatin1String("Method");
}

bool isMenuItemForm(const QString& location)
{
    // The part before the first comma must end this way: "Open Menu Item" matches, and Read takes
    // "Open" as the item's text.
    return location.section(QLatin1Char(','), 0, 0).endsWith(kMenuItemEnding);
}

} // namespace

bool FaultyScript::Recognised(const QString& location)
{
    const QString first = field(location, QStringLiteral(" "), 1);
    return first == QLatin1String("Card") || first == QLatin1String("Global") || isMethodForm(location)
        || isMenuItemForm(location);
}

std::optional<ScriptLocation> FaultyScript::Read(const Project& project, const QString& location)
{
    const QString first = field(location, QStringLiteral(" "), 1);
    if (first == QLatin1String("Card")) {
        const int32_t card = leadingNumber(field(location, QStringLiteral(" "), 2));
        // Splitting at the bare comma leaves a space in front: in "Card 3, Button 2" the object is
        // " Button 2", whose word 1 is empty, word 2 "Button" and word 3 the number.
        const QString object = field(location, QStringLiteral(","), 2);
        const QString objectWord = field(object, QStringLiteral(" "), 2);
        const int32_t number = leadingNumber(field(object, QStringLiteral(" "), 3));
        if (objectWord == QLatin1String("Button"))
            return ScriptLocation::CardButton(card, number);
        if (objectWord == QLatin1String("Click-Area"))
            return ScriptLocation::CardClickArea(card, number);
        // Whatever is neither a button nor a click-area is taken as an event. "Card 3, Foo Event"
        // gives "Foo"; the separator includes the space here, so none is left in front of the
        // name.
        const QString event = field(field(location, QStringLiteral(", "), 2), QStringLiteral(" Event"), 1);
        return ScriptLocation::CardEvent(card, EventVocabulary::EventNameToNum(event.toUtf8(), false));
    }
    if (first == QLatin1String("Global")) {
        // Seven characters are "Global" and its space, so "Global Foo Event" gives "Foo".
        const QString event = field(location.mid(7), QStringLiteral(" Event"), 1);
        return ScriptLocation::GlobalEvent(EventVocabulary::EventNameToNum(event.toUtf8(), true));
    }
    if (isMethodForm(location)) {
        const QByteArray name = first.toUtf8();
        // Methods are numbered from 1 and a slot may be null. The first name that matches, in
        // upper or lower case, wins.
        for (int32_t i = 1; i <= project.Methods.count(); ++i) {
            if (project.Methods[i] && project.Methods[i]->Name.compare(name, Qt::CaseInsensitive) == 0) {
                // The end of the text can narrow the place down to the method's name or
                // parameters; any other ending leaves Method.
                ScriptLocation::Kind kind = ScriptLocation::Kind::Method;
                if (location.endsWith(QLatin1String(" Method Name")))
                    kind = ScriptLocation::Kind::MethodName;
                else if (location.endsWith(QLatin1String(" Method Parameters")))
                    kind = ScriptLocation::Kind::MethodParameters;
                return ScriptLocation::Method(i, project.Methods[i]->Name, kind);
            }
            Framework::yield();
        }
        // A text in method form whose method is not found is not tried as a menu item.
        return std::nullopt;
    }
    if (isMenuItemForm(location)) {
        // Chopping a fixed length relies on isMenuItemForm having found the ending.
        const QString text = location.section(QLatin1Char(','), 0, 0).chopped(kMenuItemEnding.size());
        // Unlike methods, menu items count from 0 and their text must match in case too.
        for (size_t i = 0; i < project.GameMenuItems.size(); ++i) {
            if (project.GameMenuItems[i] && project.GameMenuItems[i]->Text == text)
                return ScriptLocation::GameMenuItem(int32_t(i), text);
            Framework::yield();
        }
    }
    return std::nullopt;
}

void FaultyScript::Show(const Project& project, const QString& location, int32_t line, const QString& message)
{
    if (!Recognised(location)) {
        DialogTools::FatalVerbose(QStringLiteral("Location not recognized. Open ") + location +
                                      QStringLiteral(" to diagnose the problem."),
                                  QStringLiteral("This will be fixed in the next version."));
        return;
    }
    const std::optional<ScriptLocation> script = Read(project, location);
    CompileErrorViews* views = CompileErrorViews::installed();
    if (script && views)
        views->ShowBadScript(*script, line, message.toUtf8());
}
