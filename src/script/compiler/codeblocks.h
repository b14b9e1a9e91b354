#pragma once

#include "script/compiler/statementlist.h"

#include <QByteArray>
#include <cstdint>
#include <vector>

class StatementRecords;

// The block builder: replaces every block of a script's statements (FOR or
// ON TIMER ... NEXT or END TIMER; IF ... ELSE ... END IF; SELECT CASE ...
// CASE ... ELSE ... END SELECT) by one statement that carries the script
// numbers of its bodies. Bodies are interned when their block ends, after
// the blocks nested in them; a body ends with an empty statement.
class CodeBlocks
{
public:
    struct BlockError {
        QByteArray message;
        uint32_t line = 0; // the line the offending statement carries
    };

    explicit CodeBlocks(StatementRecords& records);

    // Fills output with the statements, every block replaced. A block still
    // open at the end is dropped. False on a block error, which ends the build.
    bool CreateCodeBlocks(const StatementList& statements, bool keepLineNumbers, StatementList& output,
                          BlockError& error);
    // The script index of a body (which gets its closing empty statement);
    // 0 for an empty body, -1 when the body is too long for a script.
    int64_t NewCodeBlock(StatementList& body, bool keepLineNumbers);

private:
    struct Frame {
        enum class Kind { Loop, If, Select };
        Kind kind = Kind::Loop;
        StatementList head;   // the statement made, without its bodies yet
        StatementList first;  // the loop body, the then part or the current CASE body
        StatementList second; // the else part of an IF
        bool inElse = false;
        bool caseSeen = false;
        bool elseSeen = false;
        uint32_t type = 0;
        uint32_t pending = 0; // the value of the CASE whose body is being collected
        StatementList& part() { return inElse ? second : first; }
    };

    Frame& push(Frame::Kind kind);
    StatementList& target(StatementList& output);
    bool closeBody(Frame& frame, StatementList& body, bool keepLineNumbers, BlockError& error);
    bool selectStatement(const StatementList& statements, size_t i, bool keepLineNumbers, BlockError& error);
    void finish(StatementList& output);

    StatementRecords& m_records;
    std::vector<Frame> m_frames; // kept between calls; the first m_depth are open
    size_t m_depth = 0;
};
