#pragma once

#include "player/functionservices.h"
#include "player/gamehost.h"
#include "player/gamestate.h"
#include "player/scriptinterpreter.h"
#include "script/compiledtables.h"
#include "script/expressioncompiler.h"
#include "script/scriptvariables.h"
#include "script/usermethods.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

// A game host that records the error reports and gives fixed window values.
class FunctionHost : public GameHost
{
public:
    struct Report {
        QString location;
        int32_t line;
        QString message;
    };
    std::vector<Report> reports;
    int32_t ticks = 0;
    int32_t mouseX = 0;
    int32_t mouseY = 0;
    bool soundPlaying = false;
    QString title;

    void ShowError(const QString& location, int32_t line, const QString& message) override
    {
        reports.push_back({location, line, message});
    }
    void CloseUpGame(bool) override {}
    void ChangeCard(int32_t) override {}
    int32_t CardCount() const override { return 1; }
    bool CancelRequested() override { return false; }
    int32_t Ticks() override { return ticks; }
    void Yield() override {}
    void SetTimerMode(int32_t) override {}
    void SetTimerPeriod(int32_t) override {}
    int32_t WindowTop() const override { return 40; }
    int32_t WindowLeft() const override { return 30; }
    int32_t WindowWidth() const override { return 640; }
    int32_t WindowHeight() const override { return 480; }
    void SetWindowTop(int32_t) override {}
    void SetWindowLeft(int32_t) override {}
    QString WindowTitle() const override { return title; }
    void SetWindowTitle(const QString& text) override { title = text; }
    int32_t MouseX() const override { return mouseX; }
    int32_t MouseY() const override { return mouseY; }
    bool IsSoundPlaying() override { return soundPlaying; }
    void RefreshCanvas() override {}
    bool VarWinOpen() const override { return false; }
    void UpdateRow(int32_t, int32_t) override {}
    void DeleteAllRows() override {}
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
    void TearDown() override { FunctionServices::overrides() = {}; }

    uint32_t math(QByteArrayView text)
    {
        const ExpressionCompiler::Result result = ExpressionCompiler(tables, methods).MathOperand(text);
        EXPECT_FALSE(result.failed()) << result.error.constData();
        return result.operand;
    }
    uint32_t string(QByteArrayView text)
    {
        const ExpressionCompiler::Result result = ExpressionCompiler(tables, methods).StringOperand(text);
        EXPECT_FALSE(result.failed()) << result.error.constData();
        return result.operand;
    }
    // A new run over what is compiled so far; the variables start afresh.
    ScriptInterpreter& run()
    {
        interpreter = std::make_unique<ScriptInterpreter>(tables, methods, state, host);
        state.Running = true;
        state.ScriptLocation = QStringLiteral("Card 1, Open Card Event");
        state.CurrentLineNumber = 3;
        return *interpreter;
    }
    double number(QByteArrayView text)
    {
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
        for (const FunctionHost::Report& report : host.reports)
            list << report.message;
        return list;
    }

    CompiledTables tables;
    UserMethods::List methods;
    GameState state;
    FunctionHost host;
    std::unique_ptr<ScriptInterpreter> interpreter;
    double draw = 0.5;
    int draws = 0;
};
