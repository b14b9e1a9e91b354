#pragma once

#include "model/project/project.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The changes the author makes to the project's user methods: new methods
// with free names, removal, the trailing "$" that follows the return kind,
// and methods taken in from method files. Names compare without regard to
// case. Shows nothing: callers show the notes and mark the project changed.
class ProjectMethods {
public:
    static constexpr int MaximumMethods = 64000;
    // "You may only have up to 64000 methods in Viririv."
    static QString LimitMessage();
    static bool Full(const Project& project);

    // A name no method of the project bears: the base ("NewMethod" when the
    // stem begins with it, else the stem up to its first "$"), the first
    // free number from 1, and "$" when the stem ends in one.
    static QByteArray GetNewMethodName(const Project& project, const QByteArray& stem);
    // Whether another method than except bears the name.
    static bool NameTaken(const Project& project, const QByteArray& name, const QVMethod* except = nullptr);
    // The name with its "$" matched to the return kind: one trailing "$" for
    // a string method, none for the others.
    static QByteArray NameForReturnType(const QByteArray& name, int returnType);

    // Appends a new method with the first free "NewMethod" name, no
    // parameters, return kind none and an empty script; its number.
    static int NewMethod(Project& project);
    // Removes method number (from 1); later methods move down by one.
    static void Remove(Project& project, int number);
    // Appends a method read from a method file. An empty name, a "$" that
    // disagrees with the return kind and a name another method bears are
    // repaired first; one note per repair, none when the method came in as
    // it was. The caller checks Full first.
    static QStringList Import(Project& project, const QVMethodPtr& method);
};
