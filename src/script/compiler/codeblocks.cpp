/*
 * Folds a flat list of statements into nested blocks in one pass, with a stack of frames for the
 * open blocks. A statement goes to the current part of the innermost frame, or to the output when
 * no block is open. A closing statement turns the collected body into a script, adds its number to
 * the block's head and hands the head to the enclosing part, so inner blocks are complete before
 * outer ones. The frames and the depth belong to the object, so it can run only one build at a
 * time.
 */
#include "script/compiler/codeblocks.h"

#include "script/words/commandnumber.h"
#include "script/compiler/statementrecords.h"

using namespace Command;

namespace {

// Field k of statement i as a reader of the text form takes it: 0 when the
// statement has no such field.
uint32_t field(const StatementList& statements, size_t i, size_t k)
{
    const auto values = statements.arguments(i);
    return k < values.size() ? values[k] : 0;
}

} // namespace

CodeBlocks::CodeBlocks(StatementRecords& records)
    : m_records(records)
{
}

CodeBlocks::Frame& CodeBlocks::push(Frame::Kind kind)
{
    // A frame left from an earlier block is used again, so every member must be reset here, and a
    // new member needs its own line. Growing the vector may move the frames, so a reference to an
    // outer frame does not survive a push.
    if (m_depth == m_frames.size())
        m_frames.emplace_back();
    Frame& frame = m_frames[m_depth++];
    frame.kind = kind;
    frame.head.clear();
    frame.first.clear();
    frame.second.clear();
    frame.inElse = false;
    frame.caseSeen = false;
    frame.elseSeen = false;
    frame.type = 0;
    frame.pending = 0;
    return frame;
}

StatementList& CodeBlocks::target(StatementList& output)
{
    return m_depth == 0 ? output : m_frames[m_depth - 1].part();
}

int64_t CodeBlocks::NewCodeBlock(StatementList& body, bool keepLineNumbers)
{
    if (body.empty())
        return 0;
    body.appendEmpty();
    return m_records.CreateQVScript(body, 0, keepLineNumbers);
}

bool CodeBlocks::closeBody(Frame& frame, StatementList& body, bool keepLineNumbers, BlockError& error)
{
    const int64_t index = NewCodeBlock(body, keepLineNumbers);
    if (index < 0) {
        // The error carries the line of the block's head, not that of the statement that closed
        // it.
        error = {StatementRecords::TooManyStatementsMessage, frame.head.back().line};
        return false;
    }
    frame.head.addArgument(uint32_t(index));
    // The list is emptied because a SELECT CASE collects its next body in the same one.
    body.clear();
    return true;
}

void CodeBlocks::finish(StatementList& output)
{
    // The depth must drop first: target then means the enclosing block or the output, and the
    // frame just closed sits at m_depth, intact until the next push.
    --m_depth;
    target(output).append(m_frames[m_depth].head, 0);
}

// ELSE, CASE, END IF or END SELECT at the top of a SELECT CASE block.
bool CodeBlocks::selectStatement(const StatementList& statements, size_t i, bool keepLineNumbers,
                                 BlockError& error)
{
    Frame& frame = m_frames[m_depth - 1];
    const StatementList::Statement& statement = statements[i];
    // The head grows by a value and a script number for each CASE. With CASE 1, CASE 2 and ELSE it
    // ends up holding the selector, the type, value 1, body 1, value 2, body 2 and the ELSE body.
    switch (statement.command) {
    case Else:
        if (!frame.caseSeen) {
            error = {"Can't have an ELSE without at least one CASE.", statement.line};
            return false;
        }
        if (frame.elseSeen) {
            error = {"Only one ELSE allowed for each SELECT CASE.", statement.line};
            return false;
        }
        frame.head.addArgument(frame.pending);
        frame.elseSeen = true;
        return closeBody(frame, frame.first, keepLineNumbers, error);
    case Case:
        if (field(statements, i, 1) != frame.type) {
            error = {"CASE type must match SELECT CASE type.", statement.line};
            return false;
        }
        // A CASE closes the body before it, so the first one has nothing to close. Value and body
        // number are added together, which is why the value waits in pending until its body is
        // complete.
        if (frame.caseSeen) {
            frame.head.addArgument(frame.pending);
            if (!closeBody(frame, frame.first, keepLineNumbers, error))
                return false;
        }
        frame.pending = field(statements, i, 0);
        frame.caseSeen = true;
        return true;
    default:
        if (!frame.caseSeen) {
            error = {"Empty SELECT CASE structure.", statement.line};
            return false;
        }
        // After an ELSE the value of the last CASE is already stored, so the final body goes in
        // without one. That single extra field is what tells an ELSE body from a CASE body.
        if (!frame.elseSeen)
            frame.head.addArgument(frame.pending);
        return closeBody(frame, frame.first, keepLineNumbers, error);
    }
}

bool CodeBlocks::CreateCodeBlocks(const StatementList& statements, bool keepLineNumbers, StatementList& output,
                                  BlockError& error)
{
    output.clear();
    // A build that failed or ended inside a block leaves its frames open, so the depth has to
    // start again from zero.
    m_depth = 0;
    for (size_t i = 0; i < statements.size(); ++i) {
        const uint32_t command = statements[i].command;
        // Outside a block the kind is only a filler, so each test below checks inBlock as well.
        const Frame::Kind kind = m_depth > 0 ? m_frames[m_depth - 1].kind : Frame::Kind::Loop;
        const bool inBlock = m_depth > 0;

        if (inBlock && kind == Frame::Kind::Loop && (command == Next || command == EndTimer)) {
            Frame& frame = m_frames[m_depth - 1];
            if (!closeBody(frame, frame.first, keepLineNumbers, error))
                return false;
            finish(output);
            continue;
        }
        if (inBlock && kind == Frame::Kind::If && command == Else) {
            // The ELSE itself is not stored; from here on part() gives the second list.
            m_frames[m_depth - 1].inElse = true;
            continue;
        }
        if (inBlock && kind == Frame::Kind::If && (command == EndIf || command == EndSelect)) {
            Frame& frame = m_frames[m_depth - 1];
            // An empty ELSE part adds no field, but an empty THEN part still adds 0. So a head
            // with only an ELSE body numbered 7 gets 0 and 7, and the ELSE number keeps its place.
            const bool hasElse = !frame.second.empty();
            if (!closeBody(frame, frame.first, keepLineNumbers, error))
                return false;
            if (hasElse && !closeBody(frame, frame.second, keepLineNumbers, error))
                return false;
            finish(output);
            continue;
        }
        if (inBlock && kind == Frame::Kind::Select
            && (command == Else || command == Case || command == EndIf || command == EndSelect)) {
            if (!selectStatement(statements, i, keepLineNumbers, error))
                return false;
            if (command == EndIf || command == EndSelect)
                finish(output);
            continue;
        }

        switch (command) {
        case For:
        case OnTimer:
            // The head waits in its frame and reaches the output only through finish, which is why
            // a block that is never closed disappears with its body.
            push(Frame::Kind::Loop).head.append(statements, i, true);
            break;
        case IfHead:
            push(Frame::Kind::If).head.append(statements, i, true);
            break;
        case SelectHead: {
            Frame& frame = push(Frame::Kind::Select);
            // The head changes its command here, so its line and fields are copied one by one
            // instead of appending the statement whole.
            frame.head.add(SelectStructure, statements[i].line);
            for (const uint32_t value : statements.arguments(i))
                frame.head.addArgument(value);
            frame.type = field(statements, i, 1);
            break;
        }
        default:
            // A closing statement that does not fit the innermost block, such as NEXT directly
            // inside an IF, also arrives here and is copied like any other.
            target(output).append(statements, i);
            break;
        }
    }
    return true;
}
