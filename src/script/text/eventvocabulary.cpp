/*
 * Translates between event names, event numbers and list positions by searching four fixed tables.
 * A number is an index into one of the first two tables, a list position an index into one of the
 * last two, which hold the same names in another order. The two must not be mixed: "Mouse Enter"
 * is card event 4 but stands at position 5 in the card list.
 */
#include "script/text/eventvocabulary.h"

#include "script/text/scripttext.h"

#include <iterator>

namespace {

// The index is the event number, so moving an entry renumbers events.
const char* const CardEvents[] = {
    "Open Card", "Close Card", "Key Down", "Mouse Move", "Mouse Enter", "Mouse Exit",
    "Mouse Down", "Mouse Up", "Moved", "Activate", "Deactivate", "Socket Connected",
    "Socket Received", "Socket Error", "Input", "Mouse Drag", "Paint",
};

// Indexes 2 to 13 hold the same names as in CardEvents; at 14 the tables part, with "Input" there
// and "New Game Menu" here.
const char* const GlobalEvents[] = {
    "Open Game", "Close Game", "Key Down", "Mouse Move", "Mouse Enter", "Mouse Exit",
    "Mouse Down", "Mouse Up", "Moved", "Activate", "Deactivate", "Socket Connected",
    "Socket Received", "Socket Error", "New Game Menu", "Open Game Menu", "Save Game Menu",
    "Quit Game Menu", "Game Help Menu", "Mouse Drag", "Paint",
};

const char* const CardListOrder[] = {
    "Open Card", "Close Card", "Key Down", "Mouse Move", "Mouse Drag", "Mouse Enter",
    "Mouse Exit", "Mouse Down", "Mouse Up", "Moved", "Activate", "Deactivate",
    "Socket Connected", "Socket Received", "Socket Error", "Input", "Paint",
};

const char* const GlobalListOrder[] = {
    "Open Game", "Close Game", "Key Down", "Mouse Move", "Mouse Drag", "Mouse Enter",
    "Mouse Exit", "Mouse Down", "Mouse Up", "Moved", "Activate", "Deactivate",
    "Socket Connected", "Socket Received", "Socket Error", "New Game Menu", "Open Game Menu",
    "Save Game Menu", "Quit Game Menu", "Game Help Menu", "Paint",
};

// These compare lengths only; a name misspelt in one of the two orders would pass.
static_assert(std::size(CardEvents) == EventVocabulary::CardEventCount);
static_assert(std::size(GlobalEvents) == EventVocabulary::GlobalEventCount);
static_assert(std::size(CardListOrder) == EventVocabulary::CardEventCount);
static_assert(std::size(GlobalListOrder) == EventVocabulary::GlobalEventCount);

// A smaller count leaves the names at the end of a table out of the search.
template <size_t N>
int32_t positionIn(const char* const (&names)[N], QByteArrayView name, size_t count = N)
{
    for (size_t i = 0; i < count; ++i) {
        if (ScriptText::equalsIgnoringCase(names[i], name))
            return int32_t(i);
    }
    return -1;
}

} // namespace

int32_t EventVocabulary::EventNameToNum(QByteArrayView name, bool global)
{
    // These two come first because their numbers differ between the tables. Other names found in
    // both have one number, such as "Key Down" with 2.
    if (ScriptText::equalsIgnoringCase(name, "Mouse Drag"))
        return global ? 19 : 15;
    if (ScriptText::equalsIgnoringCase(name, "Paint"))
        return global ? 20 : 16;
    // Card events 0 to 14 and global events 0 to 18; the two names above
    // are the only ones past them.
    const int32_t card = positionIn(CardEvents, name, 15);
    if (card >= 0)
        return card;
    // The flag plays no part here: "New Game Menu" gives 14 even for a card, the same number as
    // "Input".
    return positionIn(GlobalEvents, name, 19);
}

QByteArray EventVocabulary::EventNumToName(int32_t number, bool global)
{
    if (number < 0 || number >= GlobalEventCount)
        return QByteArray();
    // Numbers 17 to 20 lie past the end of CardEvents, so they take the global name whatever the
    // flag: 18 gives "Game Help Menu". Number 15 is "Mouse Drag" for a card but "Open Game Menu"
    // globally.
    if (global || number >= CardEventCount)
        return GlobalEvents[number];
    return CardEvents[number];
}

int32_t EventVocabulary::EventNameToListboxPos(QByteArrayView name)
{
    return positionIn(CardListOrder, name);
}

int32_t EventVocabulary::EventNameToGlobalListboxPos(QByteArrayView name)
{
    return positionIn(GlobalListOrder, name);
}
