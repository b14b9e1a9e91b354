#pragma once

#include <QAbstractSocket>
#include <cstdint>

// The codes that SOCKETERROR gives after a Socket Error event: our own fixed
// table, the same on every platform.
//
//   code  meaning                                    from QAbstractSocket
//   100   any other failure of the network layer,    UnknownSocketError and the rest
//         or a peer that left too much of what was
//         sent to it unread (EZprotocol::Send)
//   102   the peer closed the connection             RemoteHostClosedError
//   103   the host name could not be found           HostNotFoundError
//   104   the peer refused the connection            ConnectionRefusedError
//   105   the port is in use already                 AddressInUseError
//   106   the operation timed out                    SocketTimeoutError
//   107   the port is not 1 to 65535                 (checked before Qt is asked)
//   108   the network is down or unreachable         NetworkError
//   109   not allowed by the system                  SocketAccessError
//   110   the peer sent a frame that breaks the rules (our frame reader), or
//         its unfinished frame was dropped for the frames' shared budget
class SocketErrorCodes
{
public:
    static constexpr int32_t Other = 100;
    static constexpr int32_t PeerClosed = 102;
    static constexpr int32_t HostNotFound = 103;
    static constexpr int32_t Refused = 104;
    static constexpr int32_t AddressInUse = 105;
    static constexpr int32_t TimedOut = 106;
    static constexpr int32_t InvalidPort = 107;
    static constexpr int32_t NetworkDown = 108;
    static constexpr int32_t AccessDenied = 109;
    static constexpr int32_t BadFrame = 110;

    static int32_t FromQt(QAbstractSocket::SocketError error);
};
