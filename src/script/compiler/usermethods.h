#pragma once

#include "model/project/onebasedlist.h"
#include "model/project/qvmethod.h"
#include "script/text/foldednamekey.h"
#include "script/text/namefilter.h"

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <unordered_map>

class CompiledTables;

// The project's user methods as the expression compiler sees them: found by
// name and kind of result, and the argument signatures of their calls. The
// methods are read as they are when the object is made.
class UserMethods
{
public:
    using List = OneBasedList<QVMethodPtr>;

    explicit UserMethods(const List& methods);

    // The first method, from 1, whose Name equals name without regard to
    // case and whose ReturnType is returnType; 0 when there is none.
    uint32_t find(QByteArrayView name, uint8_t returnType) const;
    // The method of that number, or null when there is none.
    const QVMethod* method(uint32_t number) const;

    // -1 for a method number above the last method; 0 when count differs
    // from the number of the method's parameters; otherwise 1 when that
    // parameter's operand is a number variable, else 2.
    int32_t GetNthParamTypeUserFn(const CompiledTables& tables, uint32_t method,
                                  uint32_t position, uint32_t count) const;

    // The ReturnType of the first method whose trimmed Name equals the
    // trimmed name without regard to case; -1 when there is none.
    static int32_t GetMethodType(const List& methods, QByteArrayView name);

private:
    struct FirstOfKind {
        uint32_t number = 0;
        uint32_t string = 0;
    };

    const List& m_methods;
    std::unordered_map<QByteArray, FirstOfKind, FoldedNameKey::Hash, FoldedNameKey::Equal> m_byName;
    NameFilter m_filter; // of the names in m_byName
};
