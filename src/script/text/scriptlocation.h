#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// Where a script lives in the project: what kind of script it is, with the
// card, object, event and method or menu item that lead to it, and the text
// under which it is compiled and reported ("Card 3, Button 2").
class ScriptLocation
{
public:
    enum class Kind : uint8_t {
        GlobalEvent,
        Method,
        MethodName,       // the name check of a method header
        MethodParameters, // the parameter check of a method header
        GameMenuItem,
        CardEvent,
        CardButton,
        CardClickArea,
    };

    static ScriptLocation GlobalEvent(int32_t event);
    // number counts from 1; the name goes into the text as stored.
    static ScriptLocation Method(int32_t number, const QByteArray& name, Kind kind = Kind::Method);
    // item counts from 0.
    static ScriptLocation GameMenuItem(int32_t item, const QString& menuText);
    static ScriptLocation CardEvent(int32_t card, int32_t event);
    // button and click area count from 1.
    static ScriptLocation CardButton(int32_t card, int32_t button);
    static ScriptLocation CardClickArea(int32_t card, int32_t clickArea);

    Kind kind() const { return m_kind; }
    // The card number, for the card kinds; 0 otherwise.
    int32_t card() const { return m_card; }
    // The button or click-area number; 0 otherwise.
    int32_t object() const { return m_object; }
    // The card or global event number; -1 otherwise.
    int32_t event() const { return m_event; }
    // The method number or the menu item index; -1 otherwise.
    int32_t index() const { return m_index; }
    // The method name or the menu text, as the text shows it.
    const QByteArray& name() const { return m_name; }

    // The location text: "Global Paint Event", "Jump Method",
    // "Jump Method Parameters", "Save Menu Item", "Card 2, Open Card Event",
    // "Card 2, Button 1", "Card 2, Click-Area 4".
    QByteArray text() const;

    // The Paint event script of a card or of the game.
    bool isPaintEvent() const;

    bool operator==(const ScriptLocation&) const = default;

private:
    ScriptLocation(Kind kind, int32_t card, int32_t object, int32_t event, int32_t index, QByteArray name);

    Kind m_kind;
    int32_t m_card;
    int32_t m_object;
    int32_t m_event;
    int32_t m_index;
    QByteArray m_name;
};
