/*
 * Names equal here must also hash alike, so this comparison has to fold case as Hash does.
 */
#include "script/text/foldednamekey.h"

#include "script/text/scripttext.h"

bool FoldedNameKey::Equal::operator()(QByteArrayView a, QByteArrayView b) const noexcept
{
    return ScriptText::equalsIgnoringCase(a, b);
}
