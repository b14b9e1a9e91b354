#pragma once

#include <QByteArray>
#include <cstdint>
#include <memory>
#include <vector>

// One user method of the project: a named script with parameters and a kind
// of result. Texts are UTF-8 bytes. The project holds its methods numbered
// from 1 (see Project::Methods).
class QVMethod
{
public:
    enum ReturnKind : uint8_t { ReturnNone = 0, ReturnNumber = 1, ReturnString = 2 };

    QByteArray Script;
    uint8_t ReturnType = ReturnNone;
    QByteArray Name;
    // Parameter variable names as the author wrote them, separated by commas.
    QByteArray Parameters;

    // Set by the compiler.
    uint32_t compiledScript = 0;
    std::vector<uint32_t> ParamsArr;
};

using QVMethodPtr = std::shared_ptr<QVMethod>;
