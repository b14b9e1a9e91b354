#pragma once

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
        size_t operator()(QByteArrayView name) const noexcept;
        size_t operator()(const QByteArray& name) const noexcept { return (*this)(QByteArrayView(name)); }
    };
    struct Equal {
        using is_transparent = void;
        bool operator()(QByteArrayView a, QByteArrayView b) const noexcept;
    };
};
