#pragma once

#include <vector>

// One number array of a game; script element k is thearray[k - 1].
class QVNumArray
{
public:
    std::vector<double> thearray;
};
