/*
 * Builds random script text and, from the same numbers, a Lua text with matching statements, so
 * that two compilers can be timed on like work. For each statement next() has addStatement() draw
 * numbers into the members m_a to m_m, pick a template pair and pass it to add(), which fills both
 * halves from those members. The numbers must therefore be drawn before add() runs. The output
 * depends only on the seed and the order of calls, so equal seeds and calls give equal scripts.
 */
#include "scriptgenerator.h"

namespace {

// Replaces {a} {b} {c} {n} {m} in a template.
QByteArray filled(const char* text, const QByteArray& a, const QByteArray& b, const QByteArray& c,
                  const QByteArray& n, const QByteArray& m)
{
    QByteArray line(text);
    // The inserted values are plain digits, so a replaced value cannot form a placeholder that a
    // later replace would hit.
    line.replace("{a}", a).replace("{b}", b).replace("{c}", c).replace("{n}", n).replace("{m}", m);
    return line;
}

} // namespace

void ScriptGenerator::add(Script& script, std::initializer_list<const char*> source,
                          std::initializer_list<const char*> lua)
{
    for (const char* line : source) {
        // The separator goes before each line but the first, so the source has no trailing CR;
        // each Lua line ends with its own LF.
        if (!script.source.isEmpty())
            script.source += '\r';
        script.source += filled(line, m_a, m_b, m_c, m_n, m_m);
        // Only source lines are counted, and this count is what times per line are based on.
        ++script.lines;
    }
    for (const char* line : lua)
        script.lua += filled(line, m_a, m_b, m_c, m_n, m_m) + '\n';
}

void ScriptGenerator::addStatement(Script& script)
{
    // All five numbers are drawn even if the template uses fewer, so each statement takes six
    // draws, whichever case is picked.
    m_a = QByteArray::number(pick(200));
    m_b = QByteArray::number(pick(200));
    m_c = QByteArray::number(pick(200));
    m_n = QByteArray::number(pick(100));
    m_m = QByteArray::number(1 + pick(2000));
    switch (pick(11)) {
    case 0:
        add(script, {"LET v{a} = v{b} + {n} * 2"}, {"v{a} = v{b} + {n} * 2"});
        break;
    case 1:
        add(script, {"LET s{a}$ = \"Card \" + STR$(v{b})"}, {"s{a} = \"Card \" .. tostring(v{b})"});
        break;
    case 2:
        add(script, {"IF v{a} > {n} THEN", "  BEEP", "ELSE", "  LET v{a} = 0", "END IF"},
            {"if v{a} > {n} then", "  beep()", "else", "  v{a} = 0", "end"});
        break;
    case 3:
        add(script, {"FOR i = 1 TO {n}", "  LET total = total + i", "NEXT"},
            {"for i = 1, {n} do", "  total = total + i", "end"});
        break;
    case 4:
        add(script, {"PRINT \"Score: \" + STR$(score)"}, {"print(\"Score: \" .. tostring(score))"});
        break;
    case 5:
        add(script, {"IF score = {n} THEN GOTOCARD {m}"}, {"if score == {n} then gotocard({m}) end"});
        break;
    case 6:
        add(script, {"MOVESPRITE {n}, v{a}, v{b}"}, {"movesprite({n}, v{a}, v{b})"});
        break;
    case 7:
        add(script, {"SELECT CASE v{a}", "CASE 1", "  PLAYSOUND \"click\"", "CASE 2", "  BEEP", "END SELECT"},
            {"local c = v{a}", "if c == 1 then", "  playsound(\"click\")", "elseif c == 2 then", "  beep()", "end"});
        break;
    case 8:
        add(script, {"LET v{a} = MAX(v{b}, {n}) - ABS(v{c})"}, {"v{a} = math.max(v{b}, {n}) - math.abs(v{c})"});
        break;
    case 9:
        add(script, {"Greet \"hi\", {n}"}, {"Greet(\"hi\", {n})"});
        break;
    default:
        // The index is 0 to 99, which stays below the 100 in declarations(); raise both together.
        add(script, {"LET arr({n}) = v{a} / 3"}, {"arr[{n}] = v{a} / 3"});
        break;
    }
}

ScriptGenerator::Script ScriptGenerator::next(int statements)
{
    Script script;
    for (int i = 0; i < statements; ++i)
        addStatement(script);
    return script;
}

ScriptGenerator::Script ScriptGenerator::declarations()
{
    Script script;
    script.source = "DIM arr(100)";
    script.lua = "arr = {}\n";
    script.lines = 1;
    return script;
}
