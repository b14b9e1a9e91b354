#pragma once

#include <cstdint>

// The comparisons of IF, by the code the compiler stores.
class Comparison
{
public:
    // Codes 1 to 6; another code never holds. A comparison with NaN holds
    // only for <>, >= and <=, which negate the others.
    static bool holds(uint32_t code, double left, double right)
    {
        switch (code) {
        case NotEqual: return left != right;
        case Equal: return left == right;
        case Greater: return left > right;
        case Less: return left < right;
        case NotLess: return !(left < right);
        case NotGreater: return !(left > right);
        default: return false;
        }
    }

private:
    enum Code : uint32_t { NotEqual = 1, Equal = 2, Greater = 3, Less = 4, NotLess = 5, NotGreater = 6 };
};
