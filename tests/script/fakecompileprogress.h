#pragma once

#include "script/compiler/compileprogress.h"

#include <QString>
#include <functional>
#include <vector>

// Records the compile's progress instead of showing a window.
class FakeCompileProgress : public CompileProgress
{
public:
    void Show(const QString& shownText, int shownMaximum) override
    {
        open = true;
        text = shownText;
        maximum = shownMaximum;
        values.assign(1, 0);
    }
    void SetValue(int value) override
    {
        values.push_back(value);
        if (onValue)
            onValue();
    }
    void Close() override
    {
        if (open)
            ++closes;
        open = false;
    }

    bool open = false;
    int closes = 0;
    QString text;
    int maximum = 0;
    std::vector<int> values; // 0 at Show, then every value set
    std::function<void()> onValue; // called after every value set
};
