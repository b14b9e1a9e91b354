#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <span>
#include <vector>

// Compiled statements on their way to a compiled script: per statement its
// command number, its argument fields and the source line it carries (0:
// none). A layout that ends with an argument separator has an open last
// field: the block builder puts script numbers there, otherwise it reads 0.
// The list keeps its storage when cleared, so one list serves many scripts.
class StatementList
{
public:
    // Separators of the statements' text form.
    static constexpr char CommandSeparator = 28;
    static constexpr char ArgumentSeparator = 31;
    static constexpr char LineNumberSeparator = 20;

    struct Statement {
        uint32_t command = 0;
        uint32_t line = 0;
        uint32_t first = 0; // in the argument pool
        uint32_t count = 0;
        bool open = false;
    };

    void clear();
    size_t size() const { return m_statements.size(); }
    bool empty() const { return m_statements.empty(); }
    const Statement& operator[](size_t i) const { return m_statements[i]; }
    const Statement& back() const { return m_statements.back(); }
    std::span<const uint32_t> arguments(size_t i) const;
    // The fields as a reader of the text form takes them: the open field
    // as a last 0.
    size_t fieldCount(size_t i) const { return m_statements[i].count + (m_statements[i].open ? 1 : 0); }

    // A new last statement without arguments, carrying the given line or,
    // without one, the line being compiled.
    void add(uint32_t command);
    void add(uint32_t command, uint32_t line);
    void addArgument(uint32_t value);
    void addArguments(std::span<const uint32_t> values);
    // Arguments as text, separated by ArgumentSeparator: each field gives the
    // decimal number at its start (0 when it has none). An empty text adds
    // nothing.
    void addArgumentText(QByteArrayView fields);
    // Ends the last statement's arguments with an empty field.
    void openLast() { m_statements.back().open = true; }
    // The source line that the statements added from now on carry (0: none),
    // also those of a one-line IF's nested script.
    void setLine(uint32_t line) { m_line = line; }
    // Appends a copy of statement i of other; without its open field when
    // closed is set.
    void append(const StatementList& other, size_t i, bool closed = false);
    // The empty statement that ends every block body: command 0, no fields.
    void appendEmpty() { add(0); }
    // Drops the statements from index count on.
    void truncate(size_t count);

    // The text form of statement i: the command number; when it has
    // arguments, CommandSeparator and the fields joined by ArgumentSeparator;
    // when it carries a line, LineNumberSeparator and the line.
    QByteArray text(size_t i) const;
    // Every statement's text form, joined by CR.
    QByteArray text() const;

private:
    std::vector<Statement> m_statements;
    std::vector<uint32_t> m_arguments;
    uint32_t m_line = 0;
};
