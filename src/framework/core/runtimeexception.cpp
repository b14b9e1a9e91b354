/*
 * Keeps the message in UTF-8 too, so the pointer from what() stays valid as long as the exception
 * lives.
 */
#include "framework/core/runtimeexception.h"

RuntimeException::RuntimeException(QString message)
    : message_(std::move(message)), utf8_(message_.toStdString())
{
}

const char* RuntimeException::what() const noexcept
{
    return utf8_.c_str();
}
