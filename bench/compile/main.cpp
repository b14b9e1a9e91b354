// Times the whole-project compile of a generated project against Lua 5.4
// compiling the same statements (luaL_loadbuffer, one chunk per script), and
// prints the time per source line of each and their ratio.

#include "framework/core/framework.h"
#include "model/project/project.h"
#include "script/tables/compiledtables.h"
#include "script/compiler/compileprogress.h"
#include "script/compiler/projectcompiler.h"
#include "scriptgenerator.h"

#include <QCoreApplication>
#include <lua.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int DefaultCards = 2000;
constexpr int Repeats = 5;

using Clock = std::chrono::steady_clock;

struct Generated {
    Project project;
    std::vector<QByteArray> chunks;
    long lines = 0;
};

void add(Generated& generated, QByteArray& source, const ScriptGenerator::Script& script)
{
    source = script.source;
    generated.chunks.push_back(script.lua);
    generated.lines += script.lines;
}

// Cards with 16 event scripts and a button script each (the Paint
// event stays empty: PRINT is refused there), a method and the declarations.
void generate(Generated& generated, int cards)
{
    ScriptGenerator generator(20240607);
    add(generated, generated.project.GlobalScripts[0], ScriptGenerator::declarations());
    auto greet = std::make_shared<QVMethod>();
    greet->Name = "Greet";
    greet->Parameters = "who$, times";
    greet->Script = "PRINT who$";
    generated.project.Methods.append(greet);
    std::mt19937 sizes(7);
    for (int c = 1; c <= cards; ++c) {
        auto card = std::make_shared<QVCard>();
        for (int event = 0; event < 16; ++event)
            add(generated, card->Scripts[size_t(event)], generator.next(2 + int(sizes() % 3)));
        card->NumButtons = 2;
        add(generated, card->Buttons[1]->Script, generator.next(2 + int(sizes() % 3)));
        generated.project.Cards.append(card);
    }
}

// Yields as the editor's progress window does, and shows nothing.
class YieldingProgress : public CompileProgress
{
public:
    void Yield() override { Framework::yield(); }
};

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

} // namespace

// Usage: bench_compile [cards]; a smaller project suits callgrind.
int main(int argc, char** argv)
{
    // The compile yields to the event loop as it does in the editor.
    QCoreApplication application(argc, argv);
    const int cards = argc > 1 ? std::max(1, std::atoi(argv[1])) : DefaultCards;
    Generated generated;
    generate(generated, cards);

    CompiledTables tables;
    ProjectCompiler compiler;
    YieldingProgress progress;
    double compileBest = 1e9;
    for (int r = 0; r < Repeats; ++r) {
        const auto start = Clock::now();
        const bool compiled = compiler.CompileScripts(generated.project, tables, {}, progress).compiled;
        compileBest = std::min(compileBest, seconds(Clock::now() - start));
        if (!compiled) {
            std::fprintf(stderr, "The generated project did not compile (%zu errors collected).\n",
                         compiler.Errors().size());
            return 1;
        }
    }

    lua_State* lua = luaL_newstate();
    double luaBest = 1e9;
    for (int r = 0; r < Repeats; ++r) {
        const auto start = Clock::now();
        for (const QByteArray& chunk : generated.chunks) {
            if (luaL_loadbuffer(lua, chunk.constData(), size_t(chunk.size()), "script") != LUA_OK) {
                std::fprintf(stderr, "Lua refused a chunk: %s\n", lua_tostring(lua, -1));
                return 1;
            }
            lua_pop(lua, 1);
        }
        luaBest = std::min(luaBest, seconds(Clock::now() - start));
    }
    lua_close(lua);

    const double lines = double(generated.lines);
    std::printf("scripts=%zu lines=%ld operands=%zu scripts_compiled=%zu\n", generated.chunks.size(),
                generated.lines, tables.ParamType().size(), tables.GameScripts().size());
    std::printf("compile_ns_per_line=%.1f\n", compileBest * 1e9 / lines);
    std::printf("lua_ns_per_line=%.1f\n", luaBest * 1e9 / lines);
    std::printf("compile_vs_lua=%.2f\n", compileBest / luaBest);
    return 0;
}
