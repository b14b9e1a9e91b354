#pragma once

#include "framework/core/runtimeexception.h"

// The drawing layer's exception, raised with a fixed message.
class VXGLException : public RuntimeException {
public:
    explicit VXGLException(const QString& message) : RuntimeException(message) {}
};
