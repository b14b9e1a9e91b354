#pragma once

#include "script/compiler/compileerrorrows.h"
#include "script/compiler/compileerrorviews.h"
#include "script/text/scriptlocation.h"

#include <functional>
#include <string>
#include <vector>

// Records what the compiler shows instead of opening script editors and the
// Compile Errors window; installed while it lives.
class FakeCompileViews : public CompileErrorViews
{
public:
    struct Shown {
        ScriptLocation location;
        int32_t line;
        std::string message;
    };

    FakeCompileViews() { install(this); }
    ~FakeCompileViews() override { install(nullptr); }

    void ShowBadScript(const ScriptLocation& location, int32_t line, const QByteArray& message) override
    {
        shown.push_back({location, line, message.toStdString()});
        if (onShow)
            onShow();
    }
    bool CmpErrsOpen() const override { return listOpen; }
    void ShowCompileErrors(const CompileErrorRows& rows) override
    {
        listOpen = true;
        listed.clear();
        for (int row = 0; row < rows.rowCount(); ++row) {
            listed.push_back(rows.data(rows.index(row, 0)).toString().toStdString() + " | "
                             + rows.data(rows.index(row, 1)).toString().toStdString());
        }
    }
    void CloseCompileErrors() override { listOpen = false; }

    // "location text, line: message" of every script shown.
    std::vector<std::string> shownTexts() const
    {
        std::vector<std::string> texts;
        for (const Shown& s : shown)
            texts.push_back(s.location.text().toStdString() + ", " + std::to_string(s.line) + ": " + s.message);
        return texts;
    }

    std::function<void()> onShow; // called whenever a script is shown
    std::vector<Shown> shown;
    bool listOpen = false;
    std::vector<std::string> listed; // rows as "column 0 | column 1"
};
