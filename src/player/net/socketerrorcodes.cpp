/*
 * Maps Qt's socket errors to the fixed script codes; InvalidPort and BadFrame are absent because
 * no Qt error leads to them.
 */
#include "player/net/socketerrorcodes.h"

int32_t SocketErrorCodes::FromQt(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::RemoteHostClosedError: return PeerClosed;
    case QAbstractSocket::HostNotFoundError: return HostNotFound;
    case QAbstractSocket::ConnectionRefusedError: return Refused;
    case QAbstractSocket::AddressInUseError: return AddressInUse;
    case QAbstractSocket::SocketTimeoutError: return TimedOut;
    case QAbstractSocket::NetworkError: return NetworkDown;
    case QAbstractSocket::SocketAccessError: return AccessDenied;
    // Errors without their own case, such as SslHandshakeFailedError, give 100.
    default: return Other;
    }
}
