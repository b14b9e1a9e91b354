/*
 * Builds script locations and puts them into words. The constructor is private, so a location
 * starts from one of the named factories, which fill the fields their kind uses and give the
 * others a neutral value: 0 for card and object, -1 for event and index, an empty name. text() and
 * isPaintEvent() then read the kind first, since it decides which fields mean something.
 */
#include "script/text/scriptlocation.h"

#include "script/text/eventvocabulary.h"

namespace {

// Card events and global events are numbered separately, so an event number tells nothing without
// the kind: a card event 20 is not a Paint event.
constexpr int32_t CardPaintEvent = 16;
constexpr int32_t GlobalPaintEvent = 20;

} // namespace

ScriptLocation::ScriptLocation(Kind kind, int32_t card, int32_t object, int32_t event, int32_t index, QByteArray name)
    : m_kind(kind)
    , m_card(card)
    , m_object(object)
    , m_event(event)
    , m_index(index)
    , m_name(std::move(name))
{
}

ScriptLocation ScriptLocation::GlobalEvent(int32_t event)
{
    // The index is -1 rather than 0, because 0 is the first game menu item.
    return {Kind::GlobalEvent, 0, 0, event, -1, {}};
}

ScriptLocation ScriptLocation::Method(int32_t number, const QByteArray& name, Kind kind)
{
    return {kind, 0, 0, -1, number, name};
}

ScriptLocation ScriptLocation::GameMenuItem(int32_t item, const QString& menuText)
{
    return {Kind::GameMenuItem, 0, 0, -1, item, menuText.toUtf8()};
}

ScriptLocation ScriptLocation::CardEvent(int32_t card, int32_t event)
{
    return {Kind::CardEvent, card, 0, event, -1, {}};
}

ScriptLocation ScriptLocation::CardButton(int32_t card, int32_t button)
{
    return {Kind::CardButton, card, button, -1, -1, {}};
}

ScriptLocation ScriptLocation::CardClickArea(int32_t card, int32_t clickArea)
{
    return {Kind::CardClickArea, card, clickArea, -1, -1, {}};
}

QByteArray ScriptLocation::text() const
{
    const QByteArray card = "Card " + QByteArray::number(m_card) + ", ";
    switch (m_kind) {
    // The flag picks the list of names: true for global events, false for card events.
    case Kind::GlobalEvent: return "Global " + EventVocabulary::EventNumToName(m_event, true) + " Event";
    case Kind::Method: return m_name + " Method";
    case Kind::MethodName: return m_name + " Method Name";
    case Kind::MethodParameters: return m_name + " Method Parameters";
    case Kind::GameMenuItem: return m_name + " Menu Item";
    case Kind::CardEvent: return card + EventVocabulary::EventNumToName(m_event, false) + " Event";
    case Kind::CardButton: return card + "Button " + QByteArray::number(m_object);
    case Kind::CardClickArea: return card + "Click-Area " + QByteArray::number(m_object);
    }
    // Reached only if m_kind holds no listed value. Without a default case, compilers can warn
    // when a new Kind has no text here.
    return {};
}

bool ScriptLocation::isPaintEvent() const
{
    return (m_kind == Kind::CardEvent && m_event == CardPaintEvent)
        || (m_kind == Kind::GlobalEvent && m_event == GlobalPaintEvent);
}
