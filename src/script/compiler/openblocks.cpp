/*
 * Follows the nesting of a script's blocks on a stack, one statement at a time. apply sends
 * openers, closers, ELSE and CASE to open, close and elseOrCase, which look at the innermost block
 * and answer whether the statement may stay; other commands leave the stack alone. Openers that
 * failed to compile come in through openFailed and lie on the same stack, marked, but are not
 * counted in m_compiled. After the last line, missingClosers reads what is left; clear must come
 * before the next script.
 */
#include "script/compiler/openblocks.h"

#include "script/compiler/codeblocks.h"
#include "script/words/commandnumber.h"
#include "script/text/scripttext.h"

using namespace Command;

namespace {

const char* closerOf(uint8_t kind)
{
    // Indexed by the value of Kind, so the order must stay If, Timer, For, Select. The
    // withoutOpener table in close depends on the same order.
    static const char* const closers[] = {"END IF", "END TIMER", "NEXT", "END SELECT"};
    return closers[kind];
}

QByteArray missing(uint8_t kind)
{
    return QByteArray("Missing ") + closerOf(kind) + " statement.";
}

} // namespace

void OpenBlocks::clear()
{
    m_blocks.clear();
    m_compiled = 0;
}

bool OpenBlocks::insideIfOrSelect() const
{
    return isOpen(Kind::If) || isOpen(Kind::Select);
}

bool OpenBlocks::isOpen(Kind kind) const
{
    for (const Block& block : m_blocks) {
        if (block.kind == kind)
            return true;
    }
    return false;
}

OpenBlocks::Outcome OpenBlocks::apply(uint32_t command, QByteArray& message)
{
    switch (command) {
    case IfHead: return open(Kind::If, message);
    case OnTimer: return open(Kind::Timer, message);
    case For: return open(Kind::For, message);
    case SelectHead: return open(Kind::Select, message);
    case EndIf: return close(Kind::If, message);
    case EndTimer: return close(Kind::Timer, message);
    case Next: return close(Kind::For, message);
    case EndSelect: return close(Kind::Select, message);
    case Else: return elseOrCase(false, message);
    case Case: return elseOrCase(true, message);
    default: return Outcome::Kept;
    }
}

OpenBlocks::Outcome OpenBlocks::open(Kind kind, QByteArray& message)
{
    // The block is pushed and counted before the limit is tested, so the 21st open block gives
    // TooMany and stays on the stack. The caller has to end the script there.
    m_blocks.push_back({kind});
    if (++m_compiled > MaxOpen) {
        message = "Too many nested code blocks (maximum is 20).";
        return Outcome::TooMany;
    }
    return Outcome::Kept;
}

OpenBlocks::Outcome OpenBlocks::misplaced(Kind kind, const char* withoutMessage, QByteArray& message) const
{
    // When a block of the wanted kind is open further out, the fault lies with the innermost one,
    // which was not closed: IF, FOR, END IF gives "Missing NEXT statement." Without such a block
    // the caller's own message applies. The stack stays as it is, so a later NEXT still closes the
    // FOR.
    if (!m_blocks.empty() && isOpen(kind))
        message = missing(uint8_t(m_blocks.back().kind));
    else
        message = withoutMessage;
    return Outcome::Refused;
}

OpenBlocks::Outcome OpenBlocks::close(Kind kind, QByteArray& message)
{
    if (m_blocks.empty() || m_blocks.back().kind != kind) {
        static const char* const withoutOpener[] = {
            "END IF without IF.", "END TIMER without ON TIMER.", "NEXT without FOR.",
            "END SELECT without SELECT CASE.",
        };
        return misplaced(kind, withoutOpener[uint8_t(kind)], message);
    }
    // Read before pop_back, which destroys the block.
    const bool failed = m_blocks.back().failed;
    m_blocks.pop_back();
    // The closer of a failed block goes the way of its opener. The count is left alone because
    // openFailed never raised it.
    if (failed)
        return Outcome::Dropped;
    --m_compiled;
    return Outcome::Kept;
}

OpenBlocks::Outcome OpenBlocks::elseOrCase(bool isCase, QByteArray& message)
{
    if (isCase && (m_blocks.empty() || m_blocks.back().kind != Kind::Select))
        return misplaced(Kind::Select, "CASE can only be used within SELECT CASE blocks", message);
    if (!isCase && (m_blocks.empty() || (m_blocks.back().kind != Kind::If && m_blocks.back().kind != Kind::Select))) {
        // Only whether either kind is open matters to misplaced: If is tried first, and with
        // neither open, Select leads to the message about ELSE outside its blocks.
        const Kind kind = isOpen(Kind::If) ? Kind::If : Kind::Select;
        return misplaced(kind, "ELSE can only be used within IF or SELECT CASE blocks", message);
    }
    Block& block = m_blocks.back();
    // Comes before the order check, so a CASE after ELSE in a failed SELECT CASE is dropped
    // without a second error.
    if (block.failed)
        return Outcome::Dropped;
    if (isCase && block.elseSeen) {
        message = "CASE can't follow ELSE in a SELECT CASE.";
        return Outcome::Refused;
    }
    if (!isCase)
        block.elseSeen = true;
    return Outcome::Kept;
}

void OpenBlocks::openFailed(QByteArrayView line)
{
    Kind kind;
    if (ScriptText::startsWithIgnoringCase(line, "ON TIMER "))
        kind = Kind::Timer;
    else if (ScriptText::startsWithIgnoringCase(line, "SELECT CASE "))
        kind = Kind::Select;
    else if (ScriptText::startsWithIgnoringCase(line, "FOR "))
        kind = Kind::For;
    else if (ScriptText::startsWithIgnoringCase(line, "IF "))
        kind = Kind::If;
    else
        return;
    // The true marks the block as failed. It is pushed past the limit check, since only compiled
    // openers count towards MaxOpen.
    m_blocks.push_back({kind, true});
}

std::vector<QByteArray> OpenBlocks::missingClosers() const
{
    std::vector<QByteArray> messages;
    for (const Kind kind : {Kind::If, Kind::Timer, Kind::For, Kind::Select}) {
        for (const Block& block : m_blocks) {
            // Failed blocks are passed over, their opening line having been reported already. The
            // break keeps it to one message per kind, so two open IFs and a FOR give two messages.
            if (block.kind == kind && !block.failed) {
                messages.push_back(missing(uint8_t(kind)));
                break;
            }
        }
    }
    return messages;
}
