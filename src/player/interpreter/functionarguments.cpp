/*
 * Builds the bad-index error, counting from 1: index 2 of two arguments reads "Argument 3 of 2".
 */
#include "player/interpreter/functionarguments.h"

#include "framework/core/runtimeexception.h"

void FunctionArguments::outOfRange(size_t i) const
{
    throw OutOfBoundsException(QStringLiteral("Argument %1 of %2").arg(i + 1).arg(m_list.size()));
}
