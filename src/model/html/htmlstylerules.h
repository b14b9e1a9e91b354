#pragma once

#include "model/html/htmlreadertree.h"

#include <QHash>
#include <QString>
#include <QStringView>
#include <vector>

// The selectors of a page's style sheets as the rich text reader takes them,
// counted by what trying them on a node involves. The reader reads a style
// element's text up to the first tag inside it, and parses what it has read
// at every end tag there, its own included: each parse is one more sheet,
// and all of them apply to every element. Selectors whose last part names an
// element are tried on elements of that name only, the others on every
// element; the rules of @media blocks for the screen are tried on every
// element, those of other @media blocks on none, and every @media block is
// looked at for each node. Rules inside other @ blocks are counted as tried
// on every element. A rule is counted as taken, with the terms of its
// declarations (properties and values), by every node it is tried on, or by
// every node with attributes where its last part tests attributes.
class HtmlStyleRules
{
public:
    // What styling one node involves, each a count of the reader's steps.
    struct Counts
    {
        qint64 tries = 0;  // selectors tried on it
        qint64 steps = 0;  // compound parts checked, up to its depth each
        qint64 attributes = 0;  // attributes looked through by attribute tests
        qint64 characters = 0;  // of attribute values those tests read
        qint64 searched = 0;  // characters compared by "contains" tests and values copied
        qint64 siblings = 0;  // children looked through to find earlier siblings
        qint64 terms = 0;  // of the declarations it may take, and one for each rule
        qint64 mediaBlocks = 0;
    };

    explicit HtmlStyleRules(const QString& html);

    // What styling a node of that name in that place involves; counts
    // past about 2^50 are taken as that.
    Counts counts(const QString& name, const HtmlReaderTree::Place& place) const;
    // Characters of style sheet text the reader parses, once for each parse.
    qint64 parsedCharacters() const { return parsed_; }

private:
    struct Group
    {
        // Compound parts, with how many selectors have that many, in order
        // of parts once summed, and the running sums of both.
        std::vector<std::pair<qint64, qint64>> parts;
        std::vector<qint64> selectorSums;
        std::vector<qint64> partSums;
        qint64 selectors = 0;
        qint64 lastChecks = 0;
        qint64 otherChecks = 0;
        qint64 siblingChecks = 0;  // of selectors that walk siblings
        qint64 lastSearched = 0;
        qint64 otherSearched = 0;
        qint64 compared = 0;
        qint64 adjacent = 0;
        qint64 siblingWalks = 0;
        qint64 terms = 0;
        qint64 testedTerms = 0;  // of rules whose last part tests attributes

        void sum();
        void add(Counts& counts, const HtmlReaderTree::Place& place) const;
    };

    // A style element's text as the reader has it, and where in it the
    // reader parses it.
    void addSheet(QStringView sheet, std::vector<qsizetype> parses);
    void addRule(QStringView selectors, QStringView declarations, qint64 times, bool everyElement);

    Group everyElement_;
    QHash<QString, Group> byName_;
    qint64 mediaBlocks_ = 0;
    qint64 parsed_ = 0;
};
