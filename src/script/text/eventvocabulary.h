#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

// Names and numbers of the card events (0 to 16) and the global events
// (0 to 20), and the positions of the events in the script editors' lists.
// Names compare without regard to case and are not trimmed.
class EventVocabulary
{
public:
    static constexpr int32_t CardEventCount = 17;
    static constexpr int32_t GlobalEventCount = 21;

    // The event number of the name, or -1. Names of either column are
    // accepted; only "Mouse Drag" and "Paint" depend on the flag.
    static int32_t EventNameToNum(QByteArrayView name, bool global);
    // The event name of the number, or the empty text.
    static QByteArray EventNumToName(int32_t number, bool global);
    // Position in the card script editor's event list, or -1.
    static int32_t EventNameToListboxPos(QByteArrayView name);
    // Position in the global script editor's event list, or -1.
    static int32_t EventNameToGlobalListboxPos(QByteArrayView name);
};
