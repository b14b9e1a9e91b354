#include "fuzzsetup.h"
#include "model/project/project.h"
#include "model/project/qvcard.h"
#include "model/project/qvmethod.h"
#include "player/fakegamehost.h"
#include "player/interpreter/gamestate.h"
#include "player/interpreter/scriptinterpreter.h"
#include "script/tables/compiledtables.h"
#include "script/compiler/compileoptions.h"
#include "script/compiler/compileprogress.h"
#include "script/compiler/projectcompiler.h"

#include <memory>

// Script text as anyone may type it: the input up to its first zero byte is
// the Open Card script of a one-card project, the rest the script of a user
// method M. The whole project is compiled; a compiled game then runs its Open
// Card script on a host without a window, for a bounded number of yields.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSetup::start(argc, argv);
    return 0;
}

namespace {
constexpr int YieldBudget = 64;
// A WAIT does not notice the cancel keys: the window closes a while after.
constexpr int CloseAfter = 4096;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype zero = input.indexOf('\0');
    Project project;
    project.Cards.append(std::make_shared<QVCard>());
    project.Cards[1]->Scripts[0] = zero < 0 ? input : input.left(zero);
    if (zero >= 0) {
        auto method = std::make_shared<QVMethod>();
        method->Name = "M";
        method->Script = input.mid(zero + 1);
        project.Methods.append(method);
    }

    CompiledTables tables;
    CompileOptions options;
    options.keepLineNumbers = true;
    CompileProgress noProgress;
    const CompileOutcome outcome = ProjectCompiler().CompileScripts(project, tables, options, noProgress);
    if (!outcome.compiled)
        return 0;

    FuzzSetup::clearScratch();
    GameState state;
    FakeGameHost host(state);
    host.root = FolderItem(FuzzSetup::scratch());
    host.ticksPerYield = 1000;
    host.onYield = [&host, &state] {
        if (host.yields >= YieldBudget)
            host.cancel = true;
        if (host.yields >= CloseAfter)
            state.Running = false;
    };
    ScriptInterpreter interpreter(tables, project.Methods, state, host, host);
    state.Running = true;
    interpreter.ExecuteScript(project.Cards[1]->CompiledScripts[0], QStringLiteral("Card 1, Open Card Event"), nullptr);
    state.Running = false;
    return 0;
}
