#pragma once

#include <QByteArray>
#include <vector>

// One string array of a game; script element k is thearray[k - 1].
class QVStrArray
{
public:
    std::vector<QByteArray> thearray;
};
