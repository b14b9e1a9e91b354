// Times the interpreter running small programs against Lua 5.4 running the
// same programs with global variables, and prints the time per iteration of
// each, each program's time ratio (<program>_vs_lua) and their geometric mean.

#include "framework/core/framework.h"
#include "model/project/project.h"
#include "model/project/qvcard.h"
#include "player/fakegamehost.h"
#include "player/interpreter/gamestate.h"
#include "player/interpreter/scriptinterpreter.h"
#include "script/tables/compiledtables.h"
#include "script/compiler/compileprogress.h"
#include "script/compiler/projectcompiler.h"
#include "script/tables/scriptvariables.h"

#include <QCoreApplication>
#include <lua.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int Repeats = 3;

using Clock = std::chrono::steady_clock;

// The iterations must equal the count of the main loop in both texts, because both times are
// divided by it. Short setup loops, like the 100 appends in text_functions, are not counted.
struct Program {
    const char* name;
    long iterations;
    QByteArray script; // leaves its result in R
    const char* lua;   // leaves its result in r
};

QByteArray lines(std::initializer_list<const char*> texts)
{
    QByteArray text;
    // The empty test finds the first line, so CR stands only between lines.
    for (const char* line : texts)
        text += (text.isEmpty() ? "" : "\r") + QByteArray(line);
    return text;
}

// Each pair must leave the same number, or its ratio is dropped. In text_functions the text is 100
// * 10 characters, so the needle starts at 1001 and each pass adds 50 + 1001, which gives
// 105100000 after 100000 passes in both languages.
std::vector<Program> programs()
{
    return {
        {"sum_loop", 10000000, lines({"LET R = 0", "FOR I = 1 TO 10000000", "  LET R = R + I", "NEXT"}),
         "r = 0 for i = 1, 10000000 do r = r + i end"},
        {"mod_if", 10000000,
         lines({"LET R = 0", "FOR I = 1 TO 10000000", "  IF MOD(I, 3) = 0 THEN LET R = R + 1", "NEXT"}),
         "r = 0 for i = 1, 10000000 do if i % 3 == 0 then r = r + 1 end end"},
        {"array_fill_sum", 1000000,
         lines({"DIM A(1000000)", "FOR I = 1 TO 1000000", "  LET A(I) = I", "NEXT", "LET R = 0",
                "FOR I = 1 TO 1000000", "  LET R = R + A(I)", "NEXT"}),
         "a = {} for i = 1, 1000000 do a[i] = i end r = 0 for i = 1, 1000000 do r = r + a[i] end"},
        {"method_calls", 1000000, lines({"LET R = 0", "FOR I = 1 TO 1000000", "  LET R = R + Twice(I)", "NEXT"}),
         "function twice(n) return n * 2 end r = 0 for i = 1, 1000000 do r = r + twice(i) end"},
        {"text_functions", 100000,
         lines({"LET T$ = \"\"", "FOR I = 1 TO 100", "  LET T$ = T$ + \"abcdefghi \"", "NEXT",
                "LET T$ = T$ + \"needle\"", "LET R = 0", "FOR I = 1 TO 100000",
                "  LET R = R + LEN(MID$(T$, 100, 50)) + INSTR(T$, \"needle\")", "NEXT"}),
         "t = string.rep('abcdefghi ', 100) .. 'needle' r = 0 "
         "for i = 1, 100000 do r = r + #string.sub(t, 100, 149) + string.find(t, 'needle', 1, true) end"},
    };
}

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

} // namespace

// Usage: bench_interpreter [program name]; one program suits a profiler.
int main(int argc, char** argv)
{
    // The interpreter yields to the event loop as it does in the game window.
    QCoreApplication application(argc, argv);
    const std::vector<Program> list = programs();

    Project project;
    // The method that method_calls uses; its Lua text defines a twice of its own.
    auto twice = std::make_shared<QVMethod>();
    twice->Name = "Twice";
    twice->ReturnType = QVMethod::ReturnNumber;
    twice->Parameters = "N";
    twice->Script = "RETURN N * 2";
    project.Methods.append(twice);
    for (const Program& program : list) {
        project.Cards.append(std::make_shared<QVCard>());
        // Cards count from 1, so count() is the index of the card just appended, and program p of
        // the list ends up on card p + 1.
        project.Cards[project.Cards.count()]->Scripts[0] = program.script;
    }
    CompiledTables tables;
    ProjectCompiler compiler;
    CompileProgress progress;
    // All programs are compiled together, even if the command line picks one, and outside any
    // timing.
    if (!compiler.CompileScripts(project, tables, {}, progress).compiled) {
        std::fprintf(stderr, "The benchmark's programs did not compile.\n");
        return 1;
    }
    double logRatios = 0;
    int measured = 0;
    for (size_t p = 0; p < list.size(); ++p) {
        const Program& program = list[p];
        // A name that matches no program skips them all, and the summary then reports 0 programs
        // and a ratio of 0.00.
        if (argc > 1 && qstrcmp(argv[1], program.name) != 0)
            continue;
        // New for each program, so no variables carry over from the one before. The repeats share
        // it, which works because each script sets R back to 0 before adding to it.
        GameState state;
        // The tests' host, yielding to the event loop as the game window does.
        FakeGameHost host(state);
        host.onYield = [] { Framework::yield(); };
        double ours = 1e9;
        double ourResult = 0;
        for (int r = 0; r < Repeats; ++r) {
            // Built outside the timed part, so that only ExecuteScript is measured. The one host
            // object fills both host parameters.
            ScriptInterpreter interpreter(tables, project.Methods, state, host, host);
            state.Running = true;
            const uint32_t script = project.Cards[int(p) + 1]->CompiledScripts[0];
            const auto start = Clock::now();
            interpreter.ExecuteScript(script, QStringLiteral("Bench"), nullptr);
            ours = std::min(ours, seconds(Clock::now() - start));
            // Variables are stored by number, so the position of R among the compiled names is
            // also the position of its value. The search runs after the clock has stopped.
            size_t index = 0;
            while (index < tables.NumVarNames().size() && tables.NumVarNames()[index] != "R")
                ++index;
            ourResult = state.Variables.NumberVariables.at(index);
        }

        lua_State* lua = luaL_newstate();
        luaL_openlibs(lua);
        double theirs = 1e9;
        for (int r = 0; r < Repeats; ++r) {
            // Loaded again in each round because lua_call takes the function off the stack; this
            // also keeps Lua's compile time out of the measurement.
            if (luaL_loadstring(lua, program.lua) != LUA_OK) {
                std::fprintf(stderr, "Lua refused %s: %s\n", program.name, lua_tostring(lua, -1));
                return 1;
            }
            const auto start = Clock::now();
            lua_call(lua, 0, 0);
            theirs = std::min(theirs, seconds(Clock::now() - start));
        }
        // The global lives in the Lua state, so it must be read before the state is closed.
        lua_getglobal(lua, "r");
        const double luaResult = lua_tonumber(lua, -1);
        lua_close(lua);

        const double n = double(program.iterations);
        std::printf("%s_ns_per_iteration=%.1f lua_ns_per_iteration=%.1f", program.name, ours * 1e9 / n,
                    theirs * 1e9 / n);
        // An exact comparison works here because the results are whole numbers below 2^53, which a
        // double holds exactly; the largest, from sum_loop, is 50000005000000.
        if (ourResult != luaResult) {
            // A built-in function that is not there yet gives another result.
            std::printf(" not_measurable (result %.17g, Lua %.17g)\n", ourResult, luaResult);
            continue;
        }
        std::printf(" %s_vs_lua=%.2f\n", program.name, ours / theirs);
        // Summing logarithms gives the geometric mean at the end: ratios 2 and 8 give 4, not 5, so
        // a program twice as slow and one twice as fast cancel out.
        logRatios += std::log(ours / theirs);
        ++measured;
    }
    std::printf("programs_measured=%d\n", measured);
    // Without a measured program the division would be by zero, so 0.00 is printed instead.
    std::printf("interp_vs_lua=%.2f\n", measured ? std::exp(logRatios / measured) : 0.0);
    return 0;
}
