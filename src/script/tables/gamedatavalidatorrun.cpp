// GameDataValidator's run check: every index of the compiled tables of a data file points inside them.
#include "script/tables/gamedatavalidator.h"

#include "model/project/project.h"
#include "script/words/commandnumber.h"
#include "script/tables/compiledtables.h"
#include "script/words/mathsigns.h"
#include "script/words/numberfunctions.h"
#include "script/words/stringfunctions.h"

namespace {

using K = CompiledTables::Kind;

// Collects the first index out of its table.
class IndexCheck
{
public:
    // Keeps references, so the project and tables must outlive the check. An empty m_problem means
    // that nothing has been found.
    IndexCheck(const Project& project, const CompiledTables& tables)
        : m_project(project)
        , m_tables(tables)
    {
    }

    bool ok() const { return m_problem.isEmpty(); }
    const QString& problem() const { return m_problem; }

    // count is exclusive: in a table of 5, index 4 passes and 5 fails, and an empty table refuses
    // even 0. The 64-bit parameters take 32-bit indexes and container sizes alike without
    // narrowing. The ok() test keeps the first problem, so callers may go on checking after a
    // failure.
    void below(uint64_t index, uint64_t count, const QString& what)
    {
        if (ok() && index >= count)
            m_problem = QStringLiteral("%1 is %2, beyond the %3 of its table.").arg(what).arg(index).arg(count);
    }
    // Number 0 gets no exception: it has to be an entry of the script table like the others.
    void script(uint32_t number, const QString& where)
    {
        below(number, m_tables.GameScripts().size(), where + QStringLiteral(": the script number"));
    }
    void operand(uint32_t index, const QString& where)
    {
        below(index, m_tables.ParamType().size(), where + QStringLiteral(": the operand"));
    }
    // Methods count from 1, unlike the table indexes that go through below(): with 3 methods, 1 to
    // 3 pass and 0 and 4 fail.
    void method(uint32_t number, const QString& where)
    {
        if (number < 1 || number > uint32_t(m_project.Methods.count()))
            fail(QStringLiteral("%1 calls method %2 of %3.").arg(where).arg(number).arg(m_project.Methods.count()));
    }
    void fail(const QString& problem)
    {
        if (ok())
            m_problem = problem;
    }

    void cards();
    void methodsAndMenu();
    void operands();
    void listsAndExpressions();
    void scripts();

private:
    const Project& m_project;
    const CompiledTables& m_tables;
    QString m_problem;
};

void IndexCheck::cards()
{
    const GameSettings& settings = m_project.Settings;
    // Stops here, as the start card could not be right either.
    if (m_project.Cards.count() == 0)
        return fail(QStringLiteral("The game has no cards."));
    // Card numbers start at 1. CanWrite tests merely that the start card fits its field, so this
    // is where it is held against the cards that exist.
    if (settings.begincard < 1 || settings.begincard > m_project.Cards.count())
        return fail(QStringLiteral("The start card %1 is not one of its %2 cards.")
                        .arg(settings.begincard)
                        .arg(m_project.Cards.count()));
    for (uint32_t number : m_tables.CompiledGlobalScripts())
        script(number, QStringLiteral("A global script"));
    int number = 0;
    for (const QVCardPtr& card : m_project.Cards) {
        const QString where = QStringLiteral("Card %1").arg(++number);
        for (uint32_t compiled : card->CompiledScripts)
            script(compiled, where);
        for (int i = 1; i <= card->NumButtons; ++i) {
            script(card->Buttons[i]->CompiledScript, where + QStringLiteral(", Button %1").arg(i));
        }
        for (const QVClickAreaPtr& area : card->ClickAreas) {
            script(area->CompiledScript, where + QStringLiteral(", Click-Area %1").arg(area->clicknum));
        }
    }
}

// A method's parameters are operand indexes. That the operands themselves are sound is checked
// once for the whole table in operands().
void IndexCheck::methodsAndMenu()
{
    int number = 0;
    for (const QVMethodPtr& method : m_project.Methods) {
        const QString where = QStringLiteral("Method %1").arg(++number);
        script(method->compiledScript, where);
        for (uint32_t parameter : method->ParamsArr)
            operand(parameter, where);
        // ReturnString is the highest kind allowed; adding 1 turns it into the exclusive count
        // that below() expects.
        below(method->ReturnType, QVMethod::ReturnString + 1, where + QStringLiteral(": the kind of result"));
    }
    number = 0;
    for (const QVGameMenuItemPtr& item : m_project.GameMenuItems)
        script(item->compiledScript, QStringLiteral("Game menu item %1").arg(++number));
}

// The three tables are parallel: entry i of each describes operand i, and they must be equally
// long. The kind decides which table the value points into and whether the pointer means anything.
// For kinds that do not use the pointer it is left unchecked.
void IndexCheck::operands()
{
    const auto& kinds = m_tables.ParamType();
    const auto& values = m_tables.ParamValue();
    const auto& pointers = m_tables.ParamPtr();
    // Number functions with arguments: the named ones and the nameless count of a string array.
    const uint64_t numberFunctions = uint64_t(NumberFunctions::NamesWithParams().size()) + 1;
    for (size_t i = 0; i < kinds.size() && ok(); ++i) {
        const QString where = QStringLiteral("Operand %1").arg(i);
        const uint32_t value = values[i];
        const uint32_t pointer = pointers[i];
        switch (kinds[i]) {
        case K::NumberLiteral: below(value, m_tables.NumberLiterals().size(), where); break;
        case K::NumberVariable: below(value, m_tables.NumberVariableCount(), where); break;
        case K::NumberFunction: below(value, uint64_t(NumberFunctions::NamesWithoutParams().size()), where); break;
        case K::NumberFunctionCall:
            below(value, numberFunctions, where);
            // The two counting functions take a whole array, so their pointer is an array number,
            // tested against the table of the matching type. For the other functions it is the
            // operand that holds the arguments.
            if (value == uint32_t(NumberFunctions::CountArray))
                below(pointer, m_tables.NumberArrayCount(), where + QStringLiteral(": the array"));
            else if (value == uint32_t(NumberFunctions::CountStringArray))
                below(pointer, m_tables.StringArrayCount(), where + QStringLiteral(": the array"));
            else
                operand(pointer, where);
            break;
        // The value is the array and the pointer the operand that gives the element. Which number
        // that operand yields is known only when the game runs, so it cannot be tested here.
        case K::NumberArrayElement:
            below(value, m_tables.NumberArrayCount(), where);
            operand(pointer, where);
            break;
        case K::NumberMethodCall:
        case K::StringMethodCall:
            method(value, where);
            operand(pointer, where);
            break;
        case K::MathExpression: below(value, m_tables.MathExpressions().size(), where); break;
        // These kinds name a method without arguments, so unlike the two call kinds above they
        // have no operand to check.
        case K::NumberMethod:
        case K::StringMethod:
            method(value, where);
            break;
        // Both kinds point into the same table of lists. This makes sure that the list exists;
        // listsAndExpressions() looks into the concatenations afterwards.
        case K::ParameterList:
        case K::Concatenation: below(value, m_tables.ParameterListCount(), where); break;
        case K::StringLiteral: below(value, m_tables.StringLiterals().size(), where); break;
        case K::StringVariable: below(value, m_tables.StringVariableCount(), where); break;
        case K::StringFunction: below(value, uint64_t(StringFunctions::NamesWithoutParams().size()), where); break;
        case K::StringFunctionCall:
            below(value, uint64_t(StringFunctions::NamesWithParams().size()), where);
            operand(pointer, where);
            break;
        case K::StringArrayElement:
            below(value, m_tables.StringArrayCount(), where);
            operand(pointer, where);
            break;
        // Kinds come from the file as plain numbers, so a value outside the known ones can turn up
        // and must be refused.
        default: fail(QStringLiteral("%1 is of the unknown kind %2.").arg(where).arg(kinds[i]));
        }
    }
}

// Must run after operands() has passed: it fetches lists by operand value without a bounds test of
// its own.
void IndexCheck::listsAndExpressions()
{
    const auto& kinds = m_tables.ParamType();
    const auto& values = m_tables.ParamValue();
    // The parts of a concatenation are operands; other lists hold what their
    // statement or function puts there.
    for (size_t i = 0; i < kinds.size() && ok(); ++i) {
        if (kinds[i] != K::Concatenation)
            continue;
        for (uint32_t part : m_tables.ParameterListAt(values[i]))
            operand(part, QStringLiteral("Concatenation %1").arg(values[i]));
    }
    size_t number = 0;
    for (const QVMathExpression& expression : m_tables.MathExpressions()) {
        const QString where = QStringLiteral("Math expression %1").arg(number++);
        // Signs run from 0 to IntegerDivide, hence the 1 added for an exclusive limit.
        for (uint8_t sign : expression.signs)
            below(sign, MathSigns::IntegerDivide + 1, where + QStringLiteral(": the operator"));
        for (uint32_t part : expression.vars)
            operand(part, where);
    }
}

void IndexCheck::scripts()
{
    // A user method is called by UserMethodBase plus its number, which starts at 1. With 3 methods
    // the highest command is UserMethodBase + 3, and the final 1 makes the limit exclusive. The
    // sum is taken in 64 bits.
    const uint64_t commands = uint64_t(Command::UserMethodBase) + uint64_t(m_project.Methods.count()) + 1;
    const size_t lists = m_tables.ParameterListCount();
    size_t number = 0;
    for (const QVScript& script : m_tables.GameScripts()) {
        // Scripts are numbered from 0, their index in the table, but statements from 1.
        const QString where = QStringLiteral("Script %1").arg(number++);
        for (size_t i = 0; i < script.commands.size() && ok(); ++i) {
            const QString statement = where + QStringLiteral(", statement %1").arg(i + 1);
            // 1 is no command.
            if (script.commands[i] == 1)
                fail(statement + QStringLiteral(" has the unknown command number 1."));
            below(script.commands[i], commands, statement + QStringLiteral(": the command number"));
            // commands and params are parallel, one list number for each statement. It has to be
            // valid whatever the command, so a table without lists refuses any script that has a
            // statement.
            below(script.params[i], lists, statement + QStringLiteral(": the argument list"));
        }
    }
}

} // namespace

// Runs the checks on one IndexCheck, which keeps the first problem, so the order of the calls
// decides which one is reported.
Result<void> GameDataValidator::CanRun(const Project& project, const CompiledTables& tables)
{
    IndexCheck check(project, tables);
    check.cards();
    check.methodsAndMenu();
    check.operands();
    // Needed for more than speed: a bad list number found in operands() would otherwise be used to
    // fetch that list. scripts() needs no such guard, as its loop over statements ends once a
    // problem is known.
    if (check.ok())
        check.listsAndExpressions();
    check.scripts();
    if (check.ok())
        return {};
    // Uses the same headline as the reader's own damage reports, so the user sees one kind of
    // failure and the detail tells them apart.
    return Result<void>::failure(QStringLiteral("The game's data file is damaged."), check.problem());
}
