/*
 * Checks how ProjectMethods names, adds, removes and imports a project's methods. The tests on
 * whole projects start from withMethods and look at names and positions afterwards. Methods is
 * indexed from 1, and a name is expected to end in a dollar when the method returns a string,
 * which is kind 2 here.
 */
#include "model/project/projectmethods.h"

#include <gtest/gtest.h>

namespace {
Project withMethods(std::initializer_list<const char*> names)
{
    Project project;
    for (const char* name : names) {
        auto method = std::make_shared<QVMethod>();
        method->Name = name;
        project.Methods.append(method);
    }
    return project;
}

QVMethodPtr method(const char* name, uint8_t kind)
{
    auto made = std::make_shared<QVMethod>();
    made->Name = name;
    made->ReturnType = kind;
    return made;
}
} // namespace

TEST(ProjectMethods, NewNamesTakeTheFirstFreeNumber)
{
    // Number 1 is taken and 3 is taken in another letter case, so 2 is the first gap for
    // NewMethod.
    const Project project = withMethods({"NewMethod1", "newmethod3", "Score1$"});
    // The number goes before a dollar, and the dollar counts when names are compared: Score1$
    // blocks itself but not Score1. NewMethod7 loses its old number first, and A$b is cut at its
    // dollar.
    const struct {
        const char* stem;
        const char* name;
    } cases[] = {
        {"NewMethod", "NewMethod2"}, {"NewMethod7", "NewMethod2"}, {"newmethodX", "NewMethod2"},
        {"Score$", "Score2$"},       {"Score", "Score1"},           {"A$b", "A1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProjectMethods::GetNewMethodName(project, c.stem), QByteArray(c.name)) << c.stem;
}

TEST(ProjectMethods, NewMethodRemoveAndTheLimit)
{
    Project project = withMethods({"A", "B"});
    // The result is the index of the new method, 3 after A and B.
    EXPECT_EQ(ProjectMethods::NewMethod(project), 3);
    const QVMethod& made = *project.Methods[3];
    EXPECT_EQ(made.Name, QByteArray("NewMethod1"));
    EXPECT_TRUE(made.Parameters.isEmpty());
    EXPECT_EQ(made.ReturnType, QVMethod::ReturnNone);
    EXPECT_TRUE(made.Script.isEmpty());

    // B and NewMethod1 each move down by one. Index 9 lies past the end and must change nothing.
    ProjectMethods::Remove(project, 1);
    ASSERT_EQ(project.Methods.count(), 2);
    EXPECT_EQ(project.Methods[1]->Name, QByteArray("B"));
    EXPECT_EQ(project.Methods[2]->Name, QByteArray("NewMethod1"));
    ProjectMethods::Remove(project, 9);
    EXPECT_EQ(project.Methods.count(), 2);

    EXPECT_FALSE(ProjectMethods::Full(project));
    project.Methods.resize(ProjectMethods::MaximumMethods);
    EXPECT_TRUE(ProjectMethods::Full(project));
    EXPECT_EQ(ProjectMethods::LimitMessage(), QStringLiteral("You may only have up to 64000 methods in Viririv."));
}

TEST(ProjectMethods, TheDollarFollowsTheReturnKind)
{
    EXPECT_EQ(ProjectMethods::NameForReturnType("Score", 2), QByteArray("Score$"));
    EXPECT_EQ(ProjectMethods::NameForReturnType("Score$", 2), QByteArray("Score$"));
    EXPECT_EQ(ProjectMethods::NameForReturnType("Score$", 0), QByteArray("Score"));
    // A dollar inside the name goes as well, but the text after it stays, unlike in
    // GetNewMethodName.
    EXPECT_EQ(ProjectMethods::NameForReturnType("Sc$ore", 1), QByteArray("Score"));
}

TEST(ProjectMethods, ImportedMethodsAreRepairedWithANote)
{
    const struct {
        const char* what;
        const char* name;
        uint8_t kind;
        const char* stored;
        const char* note;
    } cases[] = {
        {"as it is", "Fresh", 1, "Fresh", nullptr},
        {"empty name", "", 0, "NewMethod1", "The imported method had no name; it is now called \"NewMethod1\"."},
        {"empty string name", "$", 2, "NewMethod1$",
         "The imported method had no name; it is now called \"NewMethod1$\"."},
        {"string without $", "Label", 2, "Label$",
         "The imported method \"Label\" returns a string; it is now called \"Label$\"."},
        {"number with $", "Count$", 1, "Count",
         "The imported method \"Count$\" does not return a string; it is now called \"Count\"."},
        {"duplicate, other case", "score", 0, "score1",
         "The project already has a method called \"score\"; the imported one is now called \"score1\"."},
    };
    for (const auto& c : cases) {
        // Import appends, so each case gets a new project. Score is there for the duplicate, which
        // must be found whatever its letter case.
        Project project = withMethods({"Score", "Other"});
        const QVMethodPtr imported = method(c.name, c.kind);
        const QStringList notes = ProjectMethods::Import(project, imported);
        ASSERT_EQ(project.Methods.count(), 3) << c.what;
        EXPECT_EQ(project.Methods[3], imported) << c.what;
        EXPECT_EQ(imported->Name, QByteArray(c.stored)) << c.what;
        // The name is fitted to the return type, which stays as it was.
        EXPECT_EQ(imported->ReturnType, c.kind) << c.what;
        // Without a note the list must be empty; a QString made from a null pointer would still
        // count as one entry.
        EXPECT_EQ(notes, c.note ? QStringList{QString::fromUtf8(c.note)} : QStringList()) << c.what;
        EXPECT_EQ(project.Methods[1]->Name, QByteArray("Score")) << c.what;
    }
}
