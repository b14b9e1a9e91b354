#pragma once

#include <QAbstractNativeEventFilter>
#include <QList>
#include <QStringList>
#include <cstdint>
#include <memory>

class OfferSource;
class QEvent;
class QMimeData;

// Another program's drag over this program's windows on the X server. Its
// types come with its first message (XdndEnter, or past three the source's
// XdndTypeList), and Qt tells them as the drag's formats without asking the
// source; its data only the source hands over, and Qt's drop data waits for
// each format its own timeout at a time and takes it whatever its size. Such
// a drag is therefore judged by its formats alone while it moves, and its
// drop is read through a connection of our own (X11ClipboardOffer of the
// XdndSelection) within a paste's bounds (PasteChoice), naming the moment
// of the drop, as its source expects. The drag's messages are watched as
// they come, before Qt handles them; each move proposes a copy to Qt, which
// then offers it whatever the source proposed (answerAsCopy).
class OtherProgramDrag : public QAbstractNativeEventFilter {
public:
    // Starts watching drags' messages; when the application starts.
    static void watch();

    // Whether the data is that of another program's drag: its data waits on
    // that program.
    static bool holds(const QMimeData& data);
    // Whether the data offers one of the formats, by the formats it tells.
    static bool offersAny(const QMimeData& data, const QStringList& formats);
    // The data of the drag last dropped, as its source offers it; null
    // when the X server cannot be reached.
    static std::unique_ptr<OfferSource> dropped();

    // Answers another program's drag as a copy, whatever it proposes, while
    // it moves and on its drop: whether a drop lands is known only once its
    // data is read, and a source told "move" while it moves may take that as
    // final (Qt's does) and delete what it dragged. The event's possible and
    // proposed actions become a copy, so that every target's answer is one;
    // a target that lands nothing ignores the drop, which tells the source
    // "not accepted". Other events are left as they are.
    static void answerAsCopy(QEvent& event);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    OtherProgramDrag();
    QList<uint32_t> types() const;

    uint32_t enter_ = 0;
    uint32_t position_ = 0;
    uint32_t drop_ = 0;
    uint32_t copy_ = 0;
    uint32_t typeList_ = 0;
    // The drag as its messages told it.
    uint32_t source_ = 0;
    bool moreTypes_ = false;
    QList<uint32_t> firstTypes_;
    uint32_t dropTime_ = 0;
};
