#pragma once

#include "script/compiler/compileerrorlist.h"

#include <QAbstractTableModel>
#include <QByteArray>

// The rows of the Compile Errors window: column 0 "Location", the location
// and ", Line " with the line when there is one; column 1 "Issue", the
// message and, on a second line, the trimmed source line when there is one.
// Each row keeps its error, so a double click leads to the script even when
// the location text itself is ambiguous.
class CompileErrorRows : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Replaces every row by one row per error, in order.
    void setErrors(const CompileErrorList& errors);
    // The error of a row (0-based); the row must exist.
    const CompileErrorList::Entry& error(int row) const { return m_rows.at(size_t(row)); }

    static QByteArray LocationText(const CompileErrorList::Entry& error);
    static QByteArray IssueText(const CompileErrorList::Entry& error);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<CompileErrorList::Entry> m_rows;
};
