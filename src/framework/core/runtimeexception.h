#pragma once

#include <QString>
#include <exception>
#include <string>

// The framework's exception classes. They are caught at the event handler that
// runs the operation (or by the application's unhandled-exception event) and
// never travel through Qt's own frames.
class RuntimeException : public std::exception {
public:
    explicit RuntimeException(QString message = {});
    const char* what() const noexcept override;
    const QString& message() const { return message_; }

private:
    QString message_;
    std::string utf8_;
};

#define VIRIRIV_EXCEPTION(Name)                                                 \
    class Name : public RuntimeException {                                      \
    public:                                                                     \
        using RuntimeException::RuntimeException;                               \
    };

VIRIRIV_EXCEPTION(NilObjectException)
VIRIRIV_EXCEPTION(IllegalCastException)
VIRIRIV_EXCEPTION(StackOverflowException)
VIRIRIV_EXCEPTION(OutOfBoundsException)
VIRIRIV_EXCEPTION(TypeMismatchException)
VIRIRIV_EXCEPTION(OutOfMemoryException)
VIRIRIV_EXCEPTION(UnsupportedFormatException)
VIRIRIV_EXCEPTION(KeyNotFoundException)
VIRIRIV_EXCEPTION(IOException)
// The framework's request to end the program; reports stay silent for it.
VIRIRIV_EXCEPTION(EndException)

#undef VIRIRIV_EXCEPTION
