/*
 * Turns script text into a finished run and reads the results back by variable name. run() calls
 * compile(), which fills the tables and makes the interpreter, and then executes the script it
 * numbered. The getters look a name up in the tables and use its index in the state, so they have
 * meaning only after a compile. Errors of the run don't fail a test by themselves: they collect in
 * the host, where messages() finds them.
 */
#pragma once

#include "fakegamehost.h"
#include "model/project/project.h"
#include "model/project/qvcard.h"
#include "player/interpreter/gamestate.h"
#include "player/interpreter/scriptinterpreter.h"
#include "script/tables/compiledtables.h"
#include "script/compiler/compileoptions.h"
#include "script/compiler/compileprogress.h"
#include "script/compiler/projectcompiler.h"
#include "script/tables/scriptvariables.h"

#include <gtest/gtest.h>
#include <memory>

// A project of one card whose Open Card script is the script under test,
// compiled with line numbers and run on a fake host.
class InterpreterFixture : public ::testing::Test
{
protected:
    static inline const QString CardLocation = QStringLiteral("Card 1, Open Card Event");

    InterpreterFixture() { project.Cards.append(std::make_shared<QVCard>()); }

    // Lines are joined with the script line end.
    static QByteArray lines(std::initializer_list<const char*> texts) { return lines(std::vector<const char*>(texts)); }
    // The "\r" goes between lines and not after the last: "A" and "B" become "A\rB".
    static QByteArray lines(const std::vector<const char*>& texts)
    {
        QByteArray text;
        for (const char* line : texts)
            text += (text.isEmpty() ? "" : "\r") + QByteArray(line);
        return text;
    }

    // Call this before compile() or run(), which hand the project's methods to the compiler and
    // the interpreter.
    void addMethod(const char* name, uint8_t returnType, const char* parameters, QByteArray script)
    {
        auto method = std::make_shared<QVMethod>();
        method->Name = name;
        method->ReturnType = returnType;
        method->Parameters = parameters;
        method->Script = std::move(script);
        project.Methods.append(method);
    }

    // Compiles the project with this Open Card script and starts a run.
    uint32_t compile(QByteArray script)
    {
        // Cards counts from 1, so this is the card the constructor appended.
        project.Cards[1]->Scripts[0] = std::move(script);
        ProjectCompiler compiler;
        CompileOptions options;
        options.keepLineNumbers = true;
        CompileProgress noProgress;
        const CompileOutcome outcome = compiler.CompileScripts(project, tables, options, noProgress);
        // An EXPECT, because ASSERT can't be used in a function that returns a value. After a
        // failed compile the test is marked as failed but goes on.
        EXPECT_TRUE(outcome.compiled) << (outcome.stopError ? outcome.stopError->explanation.toStdString() : std::string());
        // Each compile makes a new interpreter, while the tables, state and host are kept.
        interpreter = std::make_unique<ScriptInterpreter>(tables, project.Methods, state, host, host);
        state.Running = true;
        return project.Cards[1]->CompiledScripts[0];
    }

    ScriptResult run(QByteArray script)
    {
        const uint32_t number = compile(std::move(script));
        return interpreter->ExecuteScript(number, CardLocation, nullptr);
    }

    // The row of number variable `name` in the variables viewer.
    int32_t numberRow(const char* name) const { return int32_t(index(tables.NumVarNames(), name)); }
    double number(const char* name) const { return state.Variables.NumberVariables.at(index(tables.NumVarNames(), name)); }
    QByteArray text(const char* name) const { return state.Variables.StringVariables.at(index(tables.StrVarNames(), name)); }
    const std::vector<double>& numbers(const char* name) const
    {
        return state.Variables.NumberArrays.at(index(tables.NumArrNames(), name)).thearray;
    }
    const std::vector<QByteArray>& texts(const char* name) const
    {
        return state.Variables.StringArrays.at(index(tables.StrArrNames(), name)).thearray;
    }
    std::vector<QString> messages() const
    {
        std::vector<QString> all;
        for (const FakeGameHost::Error& error : host.errors)
            all.push_back(error.message);
        return all;
    }

    Project project;
    CompiledTables tables;
    GameState state;
    // Must stay below state, which it is built with: members are constructed in the order they are
    // declared.
    FakeGameHost host{state};
    // Declared last and so destroyed first, before the tables, state and host it was made with.
    std::unique_ptr<ScriptInterpreter> interpreter;

private:
    // Names match without regard to case. ADD_FAILURE records the failure but doesn't leave the
    // function, so a value that is no valid index is returned.
    static size_t index(const std::vector<QByteArray>& names, const char* name)
    {
        for (size_t i = 0; i < names.size(); ++i) {
            if (names[i].compare(name, Qt::CaseInsensitive) == 0)
                return i;
        }
        ADD_FAILURE() << "no variable " << name;
        return SIZE_MAX;
    }
};
