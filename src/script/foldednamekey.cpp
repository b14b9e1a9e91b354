/*
 * Compares names byte by byte, folding ASCII letters' case alone.
 */
#include "script/foldednamekey.h"

#include "script/scripttext.h"

bool FoldedNameKey::Equal::operator()(QByteArrayView a, QByteArrayView b) const noexcept
{
    return ScriptText::equalsIgnoringCase(a, b);
}
