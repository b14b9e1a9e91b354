#pragma once

#include <QByteArrayView>
#include <cstdint>
#include <functional>

class QVMethod;

// The argument signatures of the commands: for a command called with a
// number of arguments, the kind expected at one position (a SignatureCode).
class CommandSignatures
{
public:
    // Gives the kind of a bare argument text: 1 number, 2 string,
    // 4 number array name, 5 string array name.
    using ParamClassifier = std::function<uint8_t(QByteArrayView text)>;

    // Commands up to 114 come from the fixed table. A larger number calls
    // a user method: the caller passes that method (null when the project
    // has none of that number) and the classifier of its parameter names;
    // without either the answer is NoSignature.
    static int32_t GetNthParamTypeCmd(uint32_t command, uint32_t position, uint32_t count,
                                      const QVMethod* userMethod = nullptr,
                                      const ParamClassifier& determineTypeOfParam = nullptr);
};
