/*
 * Feeds a Qt table view from its own copy of the errors, so later changes to the list stay
 * invisible until setErrors() runs again. The view asks for counts, headers and cells, and data()
 * has the two static methods build the cell texts on each request.
 */
#include "script/compiler/compileerrorrows.h"

#include "script/text/scripttext.h"

void CompileErrorRows::setErrors(const CompileErrorList& errors)
{
    // m_rows may change only between these two calls, which tell attached views to drop their
    // indexes and read again.
    beginResetModel();
    m_rows = errors.entries();
    endResetModel();
}

QByteArray CompileErrorRows::LocationText(const CompileErrorList::Entry& error)
{
    QByteArray text = error.location.text();
    if (error.line > 0)
        text += ", Line " + QByteArray::number(error.line);
    return text;
}

QByteArray CompileErrorRows::IssueText(const CompileErrorList::Entry& error)
{
    QByteArray text = error.explanation;
    if (!error.sourceLine.isEmpty())
        text += '\n' + ScriptText::trimmed(error.sourceLine).toByteArray();
    return text;
}

int CompileErrorRows::rowCount(const QModelIndex& parent) const
{
    // Cells have no children, so a valid parent gets 0 rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int CompileErrorRows::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant CompileErrorRows::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || size_t(index.row()) >= m_rows.size())
        return {};
    const CompileErrorList::Entry& row = m_rows[size_t(index.row())];
    return QString::fromUtf8(index.column() == 0 ? LocationText(row) : IssueText(row));
}

QVariant CompileErrorRows::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    return section == 0 ? QStringLiteral("Location") : QStringLiteral("Issue");
}
