#pragma once

#include "model/project/onebasedlist.h"
#include "model/project/qvmethod.h"

#include <QByteArray>
#include <QList>

// The words that the script text control offers for completion: the
// statement words of the language and the project's user methods that
// return nothing, sorted without regard to case.
class CompletionList
{
public:
    // The application's list, empty until the first build.
    static CompletionList& shared();

    const QList<QByteArray>& AutocompleteChoices() const { return m_choices; }
    // Rebuilds the list; yields to the event loop between two methods.
    void GenerateAutoCompleteChoices(const OneBasedList<QVMethodPtr>& methods);

private:
    QList<QByteArray> m_choices;
};
