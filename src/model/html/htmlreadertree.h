#pragma once

#include "model/html/htmlreadertags.h"

#include <QString>
#include <functional>
#include <vector>

// The elements of HTML as the rich text reader nests them, which is not as a
// browser does: an element it does not know, or one a browser leaves empty
// (input, link, col...), holds what follows it; a paragraph ends the one it
// is in, a list item only the one it directly follows; a row or cell goes
// into the innermost open table or row, which the reader makes when there is
// none; an end tag ends the innermost element of its name. For each node it
// keeps what trying a style selector on the node may cost besides the
// selector: how deep the node lies, its attributes and those of its
// ancestors, and where it stands among its siblings, which the reader finds
// by searching its parent's children from the first.
class HtmlReaderTree
{
public:
    struct Place
    {
        qint64 depth = 0;  // nodes on its path, itself included
        qint64 attributes = 0;  // its own
        qint64 characters = 0;  // of its attribute values
        qint64 aboveAttributes = 0;  // its ancestors' together
        qint64 aboveCharacters = 0;
        // Over its path, itself included: the earlier siblings of each node,
        // the steps of walking back past all of them one by one (each step
        // searches the siblings from the first), and their attributes.
        qint64 siblings = 0;
        qint64 siblingWalks = 0;
        qint64 siblingAttributes = 0;
        qint64 siblingCharacters = 0;
    };
    // What styling a node of that name costs in that place alone.
    using Styling = std::function<qint64(const QString& name, const Place& place)>;

    struct Placed
    {
        qint64 depth = 0;  // of the new node
        qint64 steps = 0;  // the reader walked through open nodes to place it
        qint64 styling = 0;  // of its path: every node on it is styled again for it
    };

    explicit HtmlReaderTree(Styling styling);

    // Places a start tag's node, and the table and row the reader makes for
    // it; it stays open unless it holds nothing.
    Placed start(const HtmlReaderTag& tag);
    // Ends the innermost open node of the end tag's name; the steps walked.
    qint64 end(const HtmlReaderTag& tag);

private:
    struct Node
    {
        QString name;
        bool block = false;
        bool hidden = false;  // head, style and the like, and what is inside them
        Place place;
        qint64 styling = 0;  // of its path
        // Its children so far and their attributes.
        qint64 children = 0;
        qint64 childAttributes = 0;
        qint64 childCharacters = 0;
    };
    // Adds a node under the open ones; the styling of its path.
    qint64 add(const QString& name, qint64 attributes, qint64 characters, bool open);
    // The innermost open node of a name, searched from the innermost; -1 when none.
    std::ptrdiff_t innermost(const QString& name, qint64& steps) const;

    Styling styling_;
    std::vector<Node> open_;
};
