#pragma once

#include <QString>

// The text of a libav* error code.
class AvError {
public:
    static QString text(int code);
};
