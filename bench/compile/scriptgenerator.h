#pragma once

#include <QByteArray>
#include <random>

// Generates card scripts of mixed statements together with a Lua chunk of
// the same statements, line for line.
class ScriptGenerator
{
public:
    struct Script {
        QByteArray source; // lines separated by CR
        QByteArray lua;    // lines separated by LF
        int lines = 0;
    };

    explicit ScriptGenerator(unsigned seed) : m_random(seed) {}

    // A script of statements picked at random, statements lines or more.
    Script next(int statements);
    // The declarations every generated script relies on.
    static Script declarations();

private:
    int pick(int below) { return int(m_random() % unsigned(below)); }
    void add(Script& script, std::initializer_list<const char*> source, std::initializer_list<const char*> lua);
    void addStatement(Script& script);

    std::mt19937 m_random;
    QByteArray m_a, m_b, m_c, m_n, m_m; // the current statement's names and numbers
};
