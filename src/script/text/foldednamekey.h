#pragma once

#include "script/text/scripttext.h"

#include <QByteArray>
#include <QByteArrayView>
#include <cstddef>

// Hash and equality of names under ASCII case folding, for hash indexes that
// are searched with a QByteArrayView.
class FoldedNameKey
{
public:
    struct Hash {
        using is_transparent = void;
        size_t operator()(QByteArrayView name) const noexcept
        {
            size_t hash = 14695981039346656037ull;
            for (const char c : name) {
                hash ^= uchar(ScriptText::toUpper(c));
                hash *= 1099511628211ull;
            }
            return hash;
        }
        size_t operator()(const QByteArray& name) const noexcept { return (*this)(QByteArrayView(name)); }
    };
    struct Equal {
        using is_transparent = void;
        bool operator()(QByteArrayView a, QByteArrayView b) const noexcept;
    };
};
