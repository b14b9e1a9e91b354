/*
 * Runs the whole compile over a project and stores each script's index in the field that belongs
 * to it. CompileScripts makes one expression compiler, one report and one precompiler and passes
 * them through the stages, which share the tables: array declarations, then method headers, then
 * the scripts. Each stage relies on the ones before it, so their order matters. A stage that must
 * stop returns through the stopped lambda, while CompileScope closes the progress and clears the
 * running flag on each way out.
 */
#include "script/compiler/projectcompiler.h"

#include "framework/core/framework.h"
#include "model/project/project.h"
#include "script/compiler/arraydeclarations.h"
#include "script/tables/compiledtables.h"
#include "script/compiler/compileerrorreport.h"
#include "script/compiler/compileprogress.h"
#include "script/compiler/expressioncompiler.h"
#include "script/compiler/methodheaders.h"
#include "script/text/scriptlocation.h"
#include "script/compiler/scriptprecompiler.h"

#include <cstring>

namespace {

// Shared by all ProjectCompiler objects, so a compile in one refuses a compile in another.
// Yielding to the progress can run events, and a new compile may be asked for from there.
bool compiling = false;

// Marks the compile running, and removes the progress window however the
// compile ends.
class CompileScope
{
public:
    explicit CompileScope(CompileProgress& progress) : m_progress(progress) { compiling = true; }
    ~CompileScope()
    {
        // Runs before m_modal is destroyed, so the progress is closed and the flag cleared while
        // the modal scope still holds.
        m_progress.Close();
        compiling = false;
    }
    CompileScope(const CompileScope&) = delete;
    CompileScope& operator=(const CompileScope&) = delete;

private:
    CompileProgress& m_progress;
    Framework::ModalScope m_modal;
};

// Calls visit(text) for every script text of the project, in compile order.
template <typename Visit>
void forEachScriptText(const Project& project, Visit visit)
{
    for (const QByteArray& text : project.GlobalScripts)
        visit(text);
    for (const QVMethodPtr& method : project.Methods) {
        if (method)
            visit(method->Script);
    }
    for (const QVGameMenuItemPtr& item : project.GameMenuItems) {
        if (item)
            visit(item->script);
    }
    for (const QVCardPtr& card : project.Cards) {
        if (!card)
            continue;
        for (const QByteArray& text : card->Scripts)
            visit(text);
        // NumButtons and the list can differ in length, so the shorter one sets the bound.
        // CompileScripts uses the same bound, and the two must change together, or a button's
        // script would compile without its arrays having been declared.
        for (int b = 1; b <= std::min(card->NumButtons, card->Buttons.count()); ++b) {
            if (card->Buttons[b])
                visit(card->Buttons[b]->Script);
        }
        for (const QVClickAreaPtr& area : card->ClickAreas) {
            if (area)
                visit(area->Script);
        }
    }
}

// Whether the text holds "DIM" in any letter case: a script without it
// declares no array, and the declaration pass need not read it.
bool mayDeclareArrays(QByteArrayView text)
{
    // The library's byte search finds each "m" or "M" faster than a loop
    // tests every byte.
    if (text.size() < 3)
        return false;
    for (const char m : {'m', 'M'}) {
        const char* const begin = text.data();
        const char* const end = begin + text.size();
        // Starts at the third byte, so that at[-2] and at[-1] stay inside the text.
        for (const char* at = begin + 2; at < end;) {
            at = static_cast<const char*>(std::memchr(at, m, size_t(end - at)));
            if (!at)
                break;
            // Setting bit 0x20 turns an ASCII capital into its small letter: 'D' is 0x44 and
            // becomes 0x64, 'd'. The letters may sit inside a longer word, which costs no more
            // than a needless declaration pass.
            if ((at[-2] | 0x20) == 'd' && (at[-1] | 0x20) == 'i')
                return true;
            // Steps past this hit; otherwise memchr would find the same byte again and the loop
            // would never end.
            ++at;
        }
    }
    return false;
}

// The first table over its limit, in the order the messages are tested.
const char* tableLimitMessage(const CompiledTables& tables)
{
    const struct {
        size_t entries;
        const char* message;
    } limits[] = {
        {tables.NumberVariableCount(), "Too many number variables. The project can't compile."},
        {tables.NumberArrayCount(), "Too many number arrays. The project can't compile."},
        {tables.StringVariableCount(), "Too many string variables. The project can't compile."},
        {tables.StringLiterals().size(), "Too many string literals. The project can't compile."},
        {tables.NumberLiterals().size(), "Too many number literals. The project can't compile."},
        {tables.StringArrayCount(), "Too many string arrays. The project can't compile."},
    };
    for (const auto& limit : limits) {
        // Exactly 65535 entries still pass; 65536 give the message.
        if (limit.entries > ProjectCompiler::MaxTableEntries)
            return limit.message;
    }
    return nullptr;
}

} // namespace

bool ProjectCompiler::Compiling()
{
    return compiling;
}

int ProjectCompiler::CardStep(int cards)
{
    return cards >= 1000 ? 100 : cards >= 100 ? 10 : 2;
}

int ProjectCompiler::ProgressMaximum(int cards)
{
    const int step = CardStep(cards);
    // Adding step - 1 rounds the division up. For 25 cards the step is 2, so 26 / 2 = 13 card
    // steps and a range of 20.
    return (cards + step - 1) / step + 7;
}

CompileOutcome ProjectCompiler::CompileScripts(Project& project, CompiledTables& tables, const CompileOptions& options,
                                               CompileProgress& progress)
{
    CompileOutcome outcome;
    // Tested before the scope exists. A refused call must not create one, because its destructor
    // would clear the flag of the compile still running. Tables and errors are left untouched too.
    if (compiling) {
        outcome.busy = true;
        return outcome;
    }
    const CompileScope scope(progress);
    const bool keepLineNumbers = options.keepLineNumbers;
    const int cards = project.Cards.count();
    const int maximum = ProgressMaximum(cards);
    progress.Show(QStringLiteral("Compiling scripts…"), maximum);
    int value = 0;

    // The tables are filled from empty, so indexes from an earlier compile no longer hold once
    // this has run.
    tables.Clear();
    m_errors.clear();

    progress.SetValue(++value);
    // Goes through the whole project before anything compiles, so a script can use an array whose
    // DIM stands in a later one.
    forEachScriptText(project, [&](const QByteArray& text) {
        if (mayDeclareArrays(text))
            ArrayDeclarations::ParseDIMs(tables, text);
        progress.Yield();
    });
    progress.SetValue(++value);

    // Made anew for each compile, because it reads the methods as they are at this moment.
    ExpressionCompiler expressions(tables, project.Methods);
    CompileErrorReport report(m_errors, options.MultipleErrors);
    // Where the compile stops: at the report's first error that stops it.
    const auto stopped = [&] {
        // Fills in the stop error and returns a copy of the outcome, in which compiled has not
        // been set.
        outcome.stopError = report.StopError();
        return outcome;
    };
    if (!MethodHeaders(tables, expressions, report, progress).CheckHeaders(project.Methods))
        return stopped();
    progress.SetValue(++value);

    // One precompiler serves all the scripts, which therefore go into the same tables one after
    // another.
    ScriptPrecompiler precompiler(tables, expressions, project.Methods, report, &progress);
    // Compiles one script into its field; false when the compile must stop.
    const auto compile = [&](const QByteArray& text, const ScriptLocation& location, uint32_t& compiled) {
        const int64_t index = precompiler.PrecompileScript(text, location, keepLineNumbers);
        // A failed script has a negative index: -1 is stored as 4294967295. With MultipleErrors
        // on, the compile goes on past it, so the field means something only when the outcome says
        // compiled.
        compiled = uint32_t(index);
        progress.Yield();
        return index >= 0 || options.MultipleErrors;
    };

    // Bounded by the project's list and by the number of slots in the tables, whichever is
    // smaller.
    for (int event = 0; event < int(project.GlobalScripts.size()) && event < CompiledTables::GlobalScriptCount; ++event) {
        if (!compile(project.GlobalScripts[size_t(event)], ScriptLocation::GlobalEvent(event),
                     tables.CompiledGlobalScripts()[size_t(event)])) {
            return stopped();
        }
    }
    progress.SetValue(++value);

    for (int number = 1; number <= project.Methods.count(); ++number) {
        QVMethod* method = project.Methods[number].get();
        if (method && !compile(method->Script, ScriptLocation::Method(number, method->Name), method->compiledScript))
            return stopped();
    }
    progress.SetValue(++value);

    // This list counts from 0, unlike methods, cards, buttons and click areas, which count from 1.
    for (size_t item = 0; item < project.GameMenuItems.size(); ++item) {
        QVGameMenuItem* menuItem = project.GameMenuItems[item].get();
        if (menuItem && !compile(menuItem->script, ScriptLocation::GameMenuItem(int32_t(item), menuItem->Text),
                                 menuItem->compiledScript)) {
            return stopped();
        }
    }
    progress.SetValue(++value);

    const int step = CardStep(cards);
    for (int number = 1; number <= cards; ++number) {
        QVCard* card = project.Cards[number].get();
        if (card) {
            for (int event = 0; event < QVCard::EventCount; ++event) {
                if (!compile(card->Scripts[size_t(event)], ScriptLocation::CardEvent(number, event),
                             card->CompiledScripts[size_t(event)])) {
                    return stopped();
                }
            }
            for (int b = 1; b <= std::min(card->NumButtons, card->Buttons.count()); ++b) {
                QVButton* button = card->Buttons[b].get();
                if (button && !compile(button->Script, ScriptLocation::CardButton(number, b), button->CompiledScript))
                    return stopped();
            }
            for (int a = 1; a <= card->ClickAreaCount(); ++a) {
                QVClickArea* area = card->ClickAreas[a].get();
                if (area && !compile(area->Script, ScriptLocation::CardClickArea(number, a), area->CompiledScript))
                    return stopped();
            }
        }
        // Outside the test for a card, so a gap in the list still moves the bar on.
        if (number % step == 0)
            progress.SetValue(++value);
    }

    // The stages have brought the value to 6, and the division in the loop rounds down. With 25
    // cards that makes 6 + 12 = 18, and this fills the bar to 20.
    progress.SetValue(maximum);
    // The scope closes the progress again on return, so Close has to bear a second call.
    progress.Close();

    if (options.MultipleErrors) {
        outcome.collected = true;
        // With errors collected the compile has failed, and the table limits are not looked at.
        if (!m_errors.empty())
            return outcome;
    }
    if (const char* message = tableLimitMessage(tables)) {
        outcome.tableLimit = QString::fromUtf8(message);
        return outcome;
    }
    // Set only here, after the scripts and the table limits have passed.
    outcome.compiled = true;
    return outcome;
}
