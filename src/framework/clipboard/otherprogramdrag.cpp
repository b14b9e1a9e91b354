#include "framework/clipboard/otherprogramdrag.h"

#include "framework/clipboard/x11clipboardoffer.h"
#include "framework/clipboard/xcbreply.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <xcb/xcb.h>

#include <algorithm>

namespace {

OtherProgramDrag* watching = nullptr;

// The most types a drag's list is read for: many more than sources offer.
constexpr uint32_t MaxTypes = 1024;

xcb_connection_t* connection()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

uint32_t atom(xcb_connection_t* c, const char* name)
{
    const XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(qstrlen(name)), name), nullptr));
    return reply ? reply->atom : uint32_t(XCB_ATOM_NONE);
}

// The names of the atoms, asked all at once: the X server answers, not the drag's source.
QByteArrayList namesOf(xcb_connection_t* c, const QList<uint32_t>& atoms)
{
    QList<xcb_get_atom_name_cookie_t> asked;
    for (const uint32_t a : atoms)
        asked.append(xcb_get_atom_name(c, a));
    QByteArrayList names;
    for (const xcb_get_atom_name_cookie_t& cookie : asked) {
        const XcbReply<xcb_get_atom_name_reply_t> reply(xcb_get_atom_name_reply(c, cookie, nullptr));
        if (reply)
            names.append(QByteArray(xcb_get_atom_name_name(reply.get()), xcb_get_atom_name_name_length(reply.get())));
    }
    return names;
}

// A drop event's actions, which Qt keeps to its own classes, reached as a
// class of the event's own kind reaches them.
struct DropActions : QDropEvent {
    static void copyOnly(QDropEvent& event)
    {
        event.*(&DropActions::m_actions) = Qt::CopyAction;
        event.*(&DropActions::m_defaultAction) = Qt::CopyAction;
        if (event.dropAction() != Qt::IgnoreAction)
            event.*(&DropActions::m_dropAction) = Qt::CopyAction;
    }
};

}  // namespace

OtherProgramDrag::OtherProgramDrag()
{
    xcb_connection_t* c = connection();
    enter_ = atom(c, "XdndEnter");
    position_ = atom(c, "XdndPosition");
    drop_ = atom(c, "XdndDrop");
    copy_ = atom(c, "XdndActionCopy");
    typeList_ = atom(c, "XdndTypeList");
}

void OtherProgramDrag::watch()
{
    if (watching || !connection())
        return;
    watching = new OtherProgramDrag;
    QCoreApplication::instance()->installNativeEventFilter(watching);
}

bool OtherProgramDrag::holds(const QMimeData& data)
{
    // Qt hands another program's drag over as data of its own kind, which
    // also carries another program's clipboard.
    if (!watching || !data.inherits("QInternalMimeData"))
        return false;
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return &data != clipboard->mimeData(QClipboard::Clipboard) && &data != clipboard->mimeData(QClipboard::Selection);
}

bool OtherProgramDrag::offersAny(const QMimeData& data, const QStringList& formats)
{
    return std::any_of(formats.begin(), formats.end(),
                       [&data](const QString& format) { return data.hasFormat(format); });
}

void OtherProgramDrag::answerAsCopy(QEvent& event)
{
    const QEvent::Type type = event.type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return;
    auto& drop = static_cast<QDropEvent&>(event);
    if (drop.mimeData() && holds(*drop.mimeData()))
        DropActions::copyOnly(drop);
}

std::unique_ptr<OfferSource> OtherProgramDrag::dropped()
{
    xcb_connection_t* c = connection();
    if (!watching || !c)
        return nullptr;
    return X11ClipboardOffer::open("XdndSelection", namesOf(c, watching->types()), watching->dropTime_);
}

QList<uint32_t> OtherProgramDrag::types() const
{
    if (!moreTypes_)
        return firstTypes_;
    // Read from the source's window: the X server answers.
    xcb_connection_t* c = connection();
    const XcbReply<xcb_get_property_reply_t> list(xcb_get_property_reply(
        c, xcb_get_property(c, 0, source_, typeList_, XCB_ATOM_ATOM, 0, MaxTypes), nullptr));
    if (!list || list->format != 32)
        return {};
    const auto* atoms = static_cast<const uint32_t*>(xcb_get_property_value(list.get()));
    return QList<uint32_t>(atoms, atoms + xcb_get_property_value_length(list.get()) / 4);
}

bool OtherProgramDrag::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
        return false;
    auto* sent = static_cast<xcb_client_message_event_t*>(message);
    uint32_t* data = sent->data.data32;
    if (sent->type == enter_) {
        source_ = data[0];
        moreTypes_ = data[1] & 1;
        dropTime_ = 0;
        firstTypes_.clear();
        for (int i = 2; i < 5; ++i) {
            if (data[i] != XCB_ATOM_NONE)
                firstTypes_.append(data[i]);
        }
    } else if (sent->type == position_ && data[0] == source_) {
        // A copy, which every source allows, is among the actions Qt offers
        // its windows, so that their answer while the drag moves is one.
        data[4] = copy_;
    } else if (sent->type == drop_ && data[0] == source_) {
        dropTime_ = data[2];
    }
    // Qt handles every message as well.
    return false;
}
