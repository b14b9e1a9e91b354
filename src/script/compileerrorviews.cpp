/*
 * Provides the views that show compile errors. Until install sets another object, current returns
 * a plain one that uses message boxes and reports no open window, so ReportCollectedErrors does
 * not ask it to close one.
 */
#include "script/compileerrorviews.h"

#include "framework/dialogtools.h"
#include "script/compileerrorrows.h"

namespace {

CompileErrorViews* installed = nullptr;

QString rowText(const CompileErrorList::Entry& error)
{
    return QString::fromUtf8(CompileErrorRows::LocationText(error) + '\n' + CompileErrorRows::IssueText(error));
}

} // namespace

CompileErrorViews::~CompileErrorViews() = default;

void CompileErrorViews::ShowBadScript(const ScriptLocation& location, int32_t line, const QByteArray& message)
{
    DialogTools::MsgBox(rowText({location, line, message, {}}));
}

bool CompileErrorViews::CmpErrsOpen() const
{
    return false;
}

void CompileErrorViews::ShowCompileErrors(const CompileErrorRows& rows)
{
    QStringList texts;
    for (int row = 0; row < rows.rowCount(); ++row)
        texts.append(rowText(rows.error(row)));
    DialogTools::MsgBox(texts.join(QStringLiteral("\n\n")));
}

void CompileErrorViews::CloseCompileErrors()
{
}

CompileErrorViews& CompileErrorViews::current()
{
    static CompileErrorViews standIn;
    return installed ? *installed : standIn;
}

void CompileErrorViews::install(CompileErrorViews* views)
{
    // Only the pointer is kept, so the views must live until another is installed; null brings the
    // message boxes back.
    installed = views;
}
