/*
 * Compiles an expression to an operand and evaluates it in a newly made interpreter, so that tests
 * can check built-in functions by their script text. The order matters: an expression goes into
 * the tables first, then run() builds the interpreter over them. FunctionServices keeps its
 * overrides in shared state, so they are cleared both before and after each test.
 */
#pragma once

#include "fakegamehost.h"
#include "player/stdlib/functionservices.h"
#include "player/interpreter/gamestate.h"
#include "player/interpreter/scriptinterpreter.h"
#include "script/tables/compiledtables.h"
#include "script/compiler/expressioncompiler.h"
#include "script/tables/scriptvariables.h"
#include "script/compiler/usermethods.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

// The fake host with a mouse and a sound that tests set.
class FunctionHost : public FakeGameHost
{
public:
    using FakeGameHost::FakeGameHost;

    int32_t MouseX() const override { return mouseX; }
    int32_t MouseY() const override { return mouseY; }
    bool IsSoundPlaying() override { return soundPlaying; }

    int32_t mouseX = 0;
    int32_t mouseY = 0;
    bool soundPlaying = false;
};

// Compiles expressions into the tables, then evaluates them in a fresh run
// on a recording host. Random draws come from a fixed value and are counted.
class FunctionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FunctionServices::overrides() = {};
        FunctionServices::overrides().random = [this] {
            ++draws;
            return draw;
        };
        tables.GetNumberArray("N");
        tables.GetStringArray("S$");
    }
    // The random override captures this fixture and must not outlive it.
    void TearDown() override { FunctionServices::overrides() = {}; }

    uint32_t math(QByteArrayView text)
    {
        // A failed compilation is reported here and gives operand 0, so the failed result is never
        // dereferenced.
        const ExpressionCompiler::Operand result = ExpressionCompiler(tables, methods).MathOperand(text);
        EXPECT_TRUE(result.ok()) << result.message().constData();
        return result.ok() ? *result : 0;
    }
    uint32_t string(QByteArrayView text)
    {
        const ExpressionCompiler::Operand result = ExpressionCompiler(tables, methods).StringOperand(text);
        EXPECT_TRUE(result.ok()) << result.message().constData();
        return result.ok() ? *result : 0;
    }
    // A new run over what is compiled so far; the variables start afresh.
    ScriptInterpreter& run()
    {
        // This destroys the previous interpreter, so a reference from an earlier run() must not be
        // kept.
        interpreter = std::make_unique<ScriptInterpreter>(tables, methods, state, host, host);
        state.Running = true;
        state.ScriptLocation = QStringLiteral("Card 1, Open Card Event");
        state.CurrentLineNumber = 3;
        return *interpreter;
    }
    double number(QByteArrayView text)
    {
        // Compiled before run(), so the new interpreter starts with the expression already in the
        // tables.
        const uint32_t operand = math(text);
        return run().NewMath(operand);
    }
    QByteArray text(QByteArrayView text)
    {
        const uint32_t operand = string(text);
        return run().NewProcessString(operand);
    }
    QStringList messages() const
    {
        QStringList list;
        for (const FakeGameHost::Error& error : host.errors)
            list << error.message;
        return list;
    }

    CompiledTables tables;
    UserMethods::List methods;
    GameState state;
    // Declared after state, which it is built from, and before the interpreter, which uses both
    // and is destroyed first.
    FunctionHost host{state};
    std::unique_ptr<ScriptInterpreter> interpreter;
    double draw = 0.5;
    int draws = 0;
};
