/*
 * Finds free names for user methods and adds, removes and imports the methods themselves. Names
 * are compared through their case-folded form, and numbers count from 1. An import repairs the
 * method's name before appending it, using the same naming helpers as a new method.
 */
#include "model/project/projectmethods.h"

#include "framework/core/framework.h"

#include <QSet>

namespace {

const QByteArray kNewMethod("NewMethod");

QString folded(const QByteArray& name)
{
    return QString::fromUtf8(name).toCaseFolded();
}

QString quoted(const QByteArray& name)
{
    return QLatin1Char('"') + QString::fromUtf8(name) + QLatin1Char('"');
}

} // namespace

QString ProjectMethods::LimitMessage()
{
    return QStringLiteral("You may only have up to %1 methods in Viririv.").arg(MaximumMethods);
}

bool ProjectMethods::Full(const Project& project)
{
    return project.Methods.count() >= MaximumMethods;
}

QByteArray ProjectMethods::GetNewMethodName(const Project& project, const QByteArray& stem)
{
    const QByteArray suffix = stem.endsWith('$') ? QByteArray("$") : QByteArray();
    // Any stem that begins with NewMethod falls back to that base, so "newmethod7$" leads to
    // "NewMethod1$" and not to "newmethod71$". Other stems are cut at their first "$": "Sum$"
    // gives "Sum1$".
    const QByteArray base = folded(stem.left(kNewMethod.size())) == folded(kNewMethod)
                                ? kNewMethod
                                : stem.left(stem.contains('$') ? stem.indexOf('$') : stem.size());
    // The folded names are gathered once, so each candidate below costs a lookup instead of a pass
    // over the list.
    QSet<QString> taken;
    for (const QVMethodPtr& method : project.Methods) {
        if (method)
            taken.insert(folded(method->Name));
        Framework::yield();
    }
    // Ends after at most one more try than there are names taken.
    for (qint64 k = 1;; ++k) {
        const QByteArray candidate = base + QByteArray::number(k) + suffix;
        if (!taken.contains(folded(candidate)))
            return candidate;
    }
}

bool ProjectMethods::NameTaken(const Project& project, const QByteArray& name, const QVMethod* except)
{
    const QString wanted = folded(name);
    for (const QVMethodPtr& method : project.Methods) {
        if (method && method.get() != except && folded(method->Name) == wanted)
            return true;
    }
    return false;
}

QByteArray ProjectMethods::NameForReturnType(const QByteArray& name, int returnType)
{
    QByteArray bare = name;
    // Drops every "$", also one inside the name: "A$b" becomes "Ab$" for a string method and "Ab"
    // for the others.
    bare.replace("$", "");
    return returnType == QVMethod::ReturnString ? bare + '$' : bare;
}

int ProjectMethods::NewMethod(Project& project)
{
    auto method = std::make_shared<QVMethod>();
    method->Name = GetNewMethodName(project, kNewMethod);
    project.Methods.append(std::move(method));
    // The new method is last in a list counted from 1, so the count is its number.
    return project.Methods.count();
}

void ProjectMethods::Remove(Project& project, int number)
{
    if (number < 1 || number > project.Methods.count())
        return;
    OneBasedList<QVMethodPtr> kept;
    kept.reserve(project.Methods.count() - 1);
    for (int n = 1; n <= project.Methods.count(); ++n) {
        if (n != number)
            kept.append(project.Methods[n]);
    }
    project.Methods = std::move(kept);
}

QStringList ProjectMethods::Import(Project& project, const QVMethodPtr& method)
{
    QStringList notes;
    const QByteArray matched = NameForReturnType(method->Name, method->ReturnType);
    // A name made only of "$" characters counts as empty too.
    if (NameForReturnType(method->Name, QVMethod::ReturnNone).isEmpty()) {
        method->Name = GetNewMethodName(project, NameForReturnType(kNewMethod, method->ReturnType));
        notes << QStringLiteral("The imported method had no name; it is now called %1.").arg(quoted(method->Name));
    } else if (matched != method->Name) {
        notes << (method->ReturnType == QVMethod::ReturnString
                      ? QStringLiteral("The imported method %1 returns a string; it is now called %2.")
                      : QStringLiteral("The imported method %1 does not return a string; it is now called %2."))
                     .arg(quoted(method->Name), quoted(matched));
        method->Name = matched;
    }
    // Comes after the other repairs because matching the "$" can itself produce a name that is
    // taken. With "Sum$" in the project, a string method "Sum" first becomes "Sum$" and then
    // "Sum1$".
    if (NameTaken(project, method->Name)) {
        const QByteArray free = GetNewMethodName(project, method->Name);
        notes << QStringLiteral("The project already has a method called %1; the imported one is now called %2.")
                     .arg(quoted(method->Name), quoted(free));
        method->Name = free;
    }
    // The project shares the caller's method object, whose name may have been changed above.
    project.Methods.append(method);
    return notes;
}
