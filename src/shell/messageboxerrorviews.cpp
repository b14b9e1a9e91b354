/*
 * Reports compile errors as text in message boxes, each error as its location with the issue on
 * the line below. A whole list goes into one box, with a blank line between errors.
 */
#include "shell/messageboxerrorviews.h"

#include "framework/dialogs/dialogtools.h"
#include "script/compiler/compileerrorrows.h"

namespace {

QString rowText(const CompileErrorList::Entry& error)
{
    return QString::fromUtf8(CompileErrorRows::LocationText(error) + '\n' + CompileErrorRows::IssueText(error));
}

} // namespace

void MessageBoxErrorViews::ShowBadScript(const ScriptLocation& location, int32_t line, const QByteArray& message)
{
    DialogTools::MsgBox(rowText({location, line, message, {}}));
}

bool MessageBoxErrorViews::CmpErrsOpen() const
{
    // No error window is kept, so there is nothing to close either.
    return false;
}

void MessageBoxErrorViews::ShowCompileErrors(const CompileErrorRows& rows)
{
    QStringList texts;
    for (int row = 0; row < rows.rowCount(); ++row)
        texts.append(rowText(rows.error(row)));
    DialogTools::MsgBox(texts.join(QStringLiteral("\n\n")));
}

void MessageBoxErrorViews::CloseCompileErrors()
{
}
