// The interpreter's socket statements and functions.
#include "player/interpreter/scriptinterpreter.h"

#include "framework/core/numbers.h"
#include "player/net/ezprotocol.h"
#include "player/interpreter/functionarguments.h"
#include "player/interpreter/gamehost.h"
#include "player/net/gamenetwork.h"
#include "player/interpreter/gamestate.h"
#include "player/net/qvsocketgroup.h"
#include "player/stdlib/textfunctions.h"
#include "script/words/commandnumber.h"

namespace {

// Carries out socket statements and functions on a fixed table of numbered sockets and a list of
// socket groups, each covering a range of numbers. Scripts count sockets from 1 and the table from
// 0, so numbers are shifted on the way in and shifted back for messages. Arguments and yields can
// let other code run, which may remove a socket or group; therefore pointers are fetched again
// after arguments and the group list is read anew at each step.
const QString InvalidRange = QStringLiteral("Invalid socket group range.");

QString invalidNumber(const QByteArray& number)
{
    return QStringLiteral("Invalid socket number: ") + QString::fromUtf8(number);
}

QString uninitialized(const QByteArray& number)
{
    return QStringLiteral("Tried to access uninitialized socket ID \"") + QString::fromUtf8(number)
           + QStringLiteral("\".");
}

// Socket number n as an element of the socket table, or -1. The number is
// tested as given and again as the integer that indexes the table.
int32_t socketElement(double n)
{
    // Number 1 gives element 0, and number 0 gives -1. Writing the upper test as a negated "less
    // than" also refuses NaN. The integer is tested too, because a value just under SocketCount
    // could reach it if the conversion rounds up.
    const double x = n - 1;
    const int32_t i = Numbers::toInt32(x);
    if (x < 0 || !(x < GameNetwork::SocketCount) || i < 0 || i >= GameNetwork::SocketCount)
        return -1;
    return i;
}

} // namespace

// Ending a group is handled first, since its arguments are a range and not a socket number. Unlike
// the file statements it takes a changeable call, because some errors also set the script's
// result.
ScriptInterpreter::Next ScriptInterpreter::doSocketStatement(const Statement& s, Call& call)
{
    using namespace Command;
    GameNetwork& network = m_state.Network;
    const auto report = [&](const QString& message) {
        ShowError(call.location, m_state.CurrentLineNumber, message);
        return Next::Leave;
    };

    if (s.command == KillSocketGroup) {
        const int32_t first = Numbers::toInt32(NewMath(s.arg(0)));
        if (!Running())
            return Next::Leave;
        const int32_t last = Numbers::toInt32(NewMath(s.arg(1)));
        if (!Running())
            return Next::Leave;
        // Goes by index and asks for the list again on each step, as an iterator might not survive
        // the yield at the end of the loop.
        for (size_t k = 0; k < network.SocketGroups().size(); ++k) {
            QVSocketGroup* group = network.SocketGroups()[k];
            // Both ends must match exactly: 3 and 6 find the group with ids 2 and 5, but not a
            // larger group around them. The subtraction is in 64 bits so that the smallest integer
            // does not overflow.
            if (group && int64_t(group->beginid) == int64_t(first) - 1 && int64_t(group->endid) == int64_t(last) - 1) {
                // Listening ends before the members go, and the group leaves the network last
                // because the two calls before still use it. The return that follows keeps the
                // loop from going on over the changed list.
                group->StopListening();
                group->KillMembers([this] { m_host.Yield(); });
                network.RemoveGroup(group);
                return Next::Go;
            }
            m_host.Yield();
        }
        report(InvalidRange);
        // Besides the error, the script's result becomes empty text; report alone does not set it.
        call.result = {ScriptResult::Kind::Text, 0, {}};
        return Next::Leave;
    }

    const double n = NewMath(s.arg(0));
    if (!Running())
        return Next::Leave;
    const int32_t i = socketElement(n);
    if (i < 0)
        return report(invalidNumber(TextFunctions::Str(n)));

    if (s.command == CreateSocket) {
        // The second argument is optional and evaluated only if present; any value other than 1
        // means a command socket.
        const bool raw = s.count == 2 && NewMath(s.arg(1)) == 1;
        network.CreateSocket(i, raw);
        return Next::Go;
    }

    // Good only until further arguments are evaluated; the cases that evaluate some look the
    // socket up again before using it.
    EZprotocol* socket = network.socket(i);
    if (!socket) {
        report(uninitialized(TextFunctions::Str(n)));
        call.result = {ScriptResult::Kind::Text, 0, {}};
        return Next::Leave;
    }

    switch (s.command) {
    case ConnectSocket: {
        const QByteArray address = NewProcessString(s.arg(1));
        if (!Running())
            return Next::Leave;
        const int32_t port = Numbers::toInt32(NewMath(s.arg(2)));
        if (!Running())
            return Next::Leave;
        // The arguments may have run a script that removed the socket.
        if (EZprotocol* now = network.socket(i))
            now->Connect(QString::fromUtf8(address), port);
        return Next::Go;
    }
    case SocketSendCmd: {
        // The kind of socket is tested before the arguments are evaluated, so a refused statement
        // runs none of their code. SocketWrite makes the opposite test.
        if (socket->rawSocket)
            return report(QStringLiteral("Can't send commands to direct sockets."));
        const QByteArray id = NewProcessString(s.arg(1));
        if (!Running())
            return Next::Leave;
        const QByteArray data = NewProcessString(s.arg(2));
        if (!Running())
            return Next::Leave;
        // If the arguments removed the socket, nothing is sent and the script goes on without an
        // error.
        if (EZprotocol* now = network.socket(i))
            now->sendCommand(id, data);
        return Next::Go;
    }
    case SocketWrite: {
        if (!socket->rawSocket)
            return report(QStringLiteral("Can't write to command sockets."));
        const QByteArray text = NewProcessString(s.arg(1));
        if (!Running())
            return Next::Leave;
        if (EZprotocol* now = network.socket(i))
            now->Send(text);
        return Next::Go;
    }
    // Uses the pointer from above directly, since no argument has been evaluated since. Killing
    // goes through the network by element instead, as it concerns the table.
    case CloseSocket: socket->Close(); return Next::Go;
    case KillSocket: network.KillSocket(i); return Next::Go;
    default: return Next::Go;
    }
}

// A number outside the table is an error for both functions. An empty element is a plain 0 when
// asking whether the socket exists, but an error when asking whether it is connected.
double ScriptInterpreter::socketNumberFunction(uint32_t code, FunctionArguments& args)
{
    const double n = args.number(0);
    const int32_t i = socketElement(n);
    if (i < 0) {
        m_state.DeathLoc = m_state.ScriptLocation;
        ShowError(invalidNumber(TextFunctions::Str(n)));
        return 0;
    }
    EZprotocol* socket = m_state.Network.socket(i);
    if (code == SocketExistsCode)
        return socket ? 1 : 0;
    if (!socket) {
        m_state.DeathLoc = m_state.ScriptLocation;
        ShowError(QStringLiteral("Socket doesn't exist: ") + QString::fromUtf8(TextFunctions::Str(n)));
        return 0;
    }
    return socket->IsConnected() ? 1 : 0;
}

// Either makes an existing socket listen or creates a group that listens on one port. On success
// both give the local address as text, and on an error empty text.
QByteArray ScriptInterpreter::socketStringFunction(uint32_t code, FunctionArguments& args)
{
    GameNetwork& network = m_state.Network;
    if (code == SocketListenCode) {
        const int32_t i = Numbers::toInt32(args.number(0) - 1);
        if (!Running())
            return {};
        const int32_t port = Numbers::toInt32(args.number(1));
        if (!Running())
            return {};
        // Adds the 1 back in 64 bits, so that the largest integer is shown correctly instead of
        // overflowing.
        const QString number = QString::number(int64_t(i) + 1);
        if (i < 0 || i >= GameNetwork::SocketCount) {
            ShowError(QStringLiteral("Invalid socket number: ") + number);
            return {};
        }
        // Looked up after both arguments have been evaluated, so a script run by them can't leave
        // a stale pointer.
        EZprotocol* socket = network.socket(i);
        if (!socket) {
            ShowError(QStringLiteral("Tried to access uninitialized socket ID \"") + number + QStringLiteral("\"."));
            return {};
        }
        socket->Listen(port);
        return GameNetwork::LocalAddress().toUtf8();
    }

    const int32_t first = Numbers::toInt32(args.number(0));
    if (!Running())
        return {};
    const int32_t last = Numbers::toInt32(args.number(1));
    if (!Running())
        return {};
    const int32_t port = Numbers::toInt32(args.number(2));
    if (!Running())
        return {};
    // Both ends belong to the group and the last must be greater than the first, so 4 to 5 is
    // accepted and 4 to 4 is not.
    if (first < 1 || first > GameNetwork::SocketCount || last < 1 || last > GameNetwork::SocketCount || last <= first) {
        ShowError(InvalidRange);
        return {};
    }
    // Ports below 1024 are refused, as systems commonly reserve them; 65535 is the highest port
    // number there is.
    if (port < 1024 || port > 65535) {
        ShowError(QStringLiteral("Invalid port number: ") + QString::number(port));
        return {};
    }
    for (size_t k = 0; k < network.SocketGroups().size(); ++k) {
        if (const QVSocketGroup* group = network.SocketGroups()[k]) {
            // Group ids count from 0, hence the subtraction: a new range 5 to 9 is tested with ids
            // 4 and 8.
            if (group->contains(first - 1) || group->contains(last - 1)) {
                ShowError(QStringLiteral("New socket group conflicts with existing group."));
                return {};
            }
        }
        m_host.Yield();
    }
    // The last number is included: for 3 to 5, elements 2, 3 and 4 must be empty. One existing
    // socket refuses the whole group before anything is created.
    for (int32_t number = first; number <= last; ++number) {
        if (network.socket(number - 1)) {
            ShowError(QStringLiteral("Socket group members must not exist already."));
            return {};
        }
        m_host.Yield();
    }
    // The fourth argument is optional and evaluated only after the checks have passed, so a
    // refused group does not run its code.
    const bool raw = args.count() == 4 && args.number(3) == 1;
    QVSocketGroup* group = network.CreateGroup(first - 1, last - 1, raw);
    group->Listen(port);
    return GameNetwork::LocalAddress().toUtf8();
}
