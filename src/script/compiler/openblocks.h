#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <vector>

// The blocks open at a line of a script, innermost last: IF, ON TIMER, FOR
// and SELECT CASE. Every compiled statement is checked against them, so a
// closer without its opener, crossed blocks, an ELSE or CASE that is not
// directly inside its block, and a CASE after the ELSE of a SELECT CASE are
// refused at their own line. A block whose opening line failed to compile
// is kept too, so that its ELSE, CASE and closer are quietly left out
// instead of being reported once more.
class OpenBlocks
{
public:
    static constexpr int MaxOpen = 20;

    enum class Outcome {
        Kept,    // the statement stands
        Dropped, // it belongs to a block whose opener failed: leave it out
        Refused, // a block structure error
        TooMany, // a block over the nesting limit
    };

    void clear();
    // An IF or SELECT CASE is open, at any depth: ELSE may compile.
    bool insideIfOrSelect() const;

    // What the statement of that command number does to the blocks; the
    // message of a refusal goes to message.
    Outcome apply(uint32_t command, QByteArray& message);
    // The line failed to compile; when its first words open a block, that
    // block counts as open.
    void openFailed(QByteArrayView line);
    // The messages for the blocks still open, IF first, then ON TIMER, FOR
    // and SELECT CASE; one message per kind.
    std::vector<QByteArray> missingClosers() const;

private:
    enum class Kind : uint8_t { If, Timer, For, Select };
    struct Block {
        Kind kind;
        bool failed = false;
        bool elseSeen = false;
    };

    Outcome open(Kind kind, QByteArray& message);
    Outcome close(Kind kind, QByteArray& message);
    Outcome elseOrCase(bool isCase, QByteArray& message);
    // The error for a statement that needs a block of that kind innermost.
    Outcome misplaced(Kind kind, const char* withoutMessage, QByteArray& message) const;
    bool isOpen(Kind kind) const;

    std::vector<Block> m_blocks;
    int m_compiled = 0; // open blocks whose opener compiled
};
