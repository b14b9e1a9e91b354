#include "script/foldednamekey.h"

#include "script/scripttext.h"

size_t FoldedNameKey::Hash::operator()(QByteArrayView name) const noexcept
{
    size_t hash = 14695981039346656037ull;
    for (char c : name) {
        hash ^= uchar(ScriptText::toUpper(c));
        hash *= 1099511628211ull;
    }
    return hash;
}

bool FoldedNameKey::Equal::operator()(QByteArrayView a, QByteArrayView b) const noexcept
{
    return ScriptText::equalsIgnoringCase(a, b);
}
