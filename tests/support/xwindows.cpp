/*
 * Answers questions about windows by asking the X server directly over one shared xcb connection,
 * apart from any the toolkit holds. Window ids come in and go out as decimal strings, except in
 * the stacking list, which holds numbers. Searches walk the whole window tree, filter it by a
 * property and then keep the viewable windows. Since windows may vanish between two requests, a
 * missing reply counts as no answer, and the public functions then return an empty, false or zero
 * result.
 */
#include "support/xwindows.h"

#include <QByteArray>
#include <QHash>
#include <QRegularExpression>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include <xcb/xcb.h>

namespace {

// xcb allocates replies with malloc and leaves them to the caller, so they are released with free
// rather than delete.
struct Free {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, Free>;

struct Server {
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = XCB_NONE;
};

// One connection for the process's life, opened at the first look; nullptr
// when there is no X server to ask.
xcb_connection_t* connection(xcb_window_t* root = nullptr)
{
    // Runs once, so a failed connection is remembered and not tried again. xcb_connect returns an
    // object even on failure, which is why the error check, not a null check, decides.
    static const Server server = [] {
        Server opened;
        int screenNumber = 0;
        opened.connection = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(opened.connection))
            return opened;
        xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(opened.connection));
        // Steps to the screen that the display name selects; the test on rem keeps the iterator
        // from moving past the last one.
        for (int i = 0; i < screenNumber && screen.rem > 1; ++i)
            xcb_screen_next(&screen);
        opened.root = screen.data->root;
        return opened;
    }();
    if (xcb_connection_has_error(server.connection))
        return nullptr;
    if (root)
        *root = server.root;
    return server.connection;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    // Saves a round trip for names already looked up. Only answered lookups are stored, so a
    // failed one is asked again next time.
    static QHash<QByteArray, xcb_atom_t> known;
    const auto found = known.constFind(name);
    if (found != known.constEnd())
        return *found;
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr));
    const xcb_atom_t interned = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    if (reply)
        known.insert(name, interned);
    return interned;
}

// Sends the request without waiting for the value, though the first use of a name waits for its
// atom. The length is in 32-bit units, so at most 16384 bytes come back and a longer value is cut.
xcb_get_property_cookie_t askProperty(xcb_connection_t* c, xcb_window_t window, const char* name)
{
    return xcb_get_property(c, 0, window, atom(c, name), XCB_GET_PROPERTY_TYPE_ANY, 0, 4096);
}

// The property's value; nothing when the window has no such property or is gone.
std::optional<QByteArray> propertyReply(xcb_connection_t* c, xcb_get_property_cookie_t cookie)
{
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, cookie, nullptr));
    // A type of none marks a missing property. One that exists but is empty gives an empty array
    // instead, which callers can tell apart.
    if (!reply || reply->type == XCB_ATOM_NONE)
        return std::nullopt;
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

std::optional<QByteArray> property(xcb_connection_t* c, xcb_window_t window, const char* name)
{
    return propertyReply(c, askProperty(c, window, name));
}

// Gives 0 when the value is missing or shorter than four bytes; callers read that as no window or
// no process.
quint32 firstWord(const std::optional<QByteArray>& value)
{
    quint32 word = 0;
    if (value && value->size() >= qsizetype(sizeof word))
        std::memcpy(&word, value->constData(), sizeof word);
    return word;
}

QList<quint32> words(const std::optional<QByteArray>& value)
{
    QList<quint32> all;
    // Takes whole words only: a value of 10 bytes gives two words, and the last 2 bytes are
    // dropped.
    for (qsizetype at = 0; value && at + qsizetype(sizeof(quint32)) <= value->size(); at += sizeof(quint32)) {
        quint32 word = 0;
        std::memcpy(&word, value->constData() + at, sizeof word);
        all << word;
    }
    return all;
}

// Reads decimal only, as the functions here write ids: "26" gives 26, while "0x1a" fails and gives
// XCB_NONE.
xcb_window_t idOf(const QString& window)
{
    bool ok = false;
    const quint32 id = window.toUInt(&ok);
    return ok ? id : XCB_NONE;
}

// Every window under the root, level by level, each level's requests sent at once.
std::vector<xcb_window_t> allWindows(xcb_connection_t* c, xcb_window_t root)
{
    std::vector<xcb_window_t> all;
    std::vector<xcb_window_t> level{root};
    while (!level.empty()) {
        // All requests of a level go out before the first reply is read, so a level costs about
        // one round trip however many windows it has.
        std::vector<xcb_query_tree_cookie_t> asked;
        asked.reserve(level.size());
        for (const xcb_window_t window : level)
            asked.push_back(xcb_query_tree(c, window));
        std::vector<xcb_window_t> next;
        for (const xcb_query_tree_cookie_t cookie : asked) {
            Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, cookie, nullptr));
            // The window went away after its parent listed it; its subtree is skipped and the walk
            // goes on.
            if (!tree)
                continue;
            const xcb_window_t* children = xcb_query_tree_children(tree.get());
            next.insert(next.end(), children, children + xcb_query_tree_children_length(tree.get()));
        }
        // Only children are added, so the root itself is not in the result.
        all.insert(all.end(), next.begin(), next.end());
        level = std::move(next);
    }
    return all;
}

// Those of the windows that have the property with a value the test takes;
// the requests for them all are sent at once.
std::vector<xcb_window_t> withProperty(xcb_connection_t* c, const std::vector<xcb_window_t>& windows, const char* name,
                                       const std::function<bool(const QByteArray&)>& takes)
{
    std::vector<xcb_get_property_cookie_t> asked;
    asked.reserve(windows.size());
    for (const xcb_window_t window : windows)
        asked.push_back(askProperty(c, window, name));
    std::vector<xcb_window_t> found;
    for (size_t i = 0; i < windows.size(); ++i) {
        // Cookies and windows share an index, so both loops must run over the same unchanged list.
        const std::optional<QByteArray> value = propertyReply(c, asked[i]);
        if (value && takes(*value))
            found.push_back(windows[i]);
    }
    return found;
}

QString titleOf(xcb_connection_t* c, xcb_window_t window)
{
    // The UTF-8 title wins whenever it exists, even if empty; the older property is read only when
    // it is absent.
    if (const std::optional<QByteArray> name = property(c, window, "_NET_WM_NAME"))
        return QString::fromUtf8(*name);
    return QString::fromUtf8(property(c, window, "WM_NAME").value_or(QByteArray()));
}

bool isViewable(xcb_connection_t* c, xcb_window_t window)
{
    Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    // Viewable means that the window and all its ancestors are mapped; a mapped window inside an
    // unmapped one does not count.
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

} // namespace

namespace XWindows {

QString focusedWindow()
{
    xcb_window_t root = XCB_NONE;
    xcb_connection_t* c = connection(&root);
    if (!c)
        return {};
    Reply<xcb_get_input_focus_reply_t> focus(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    xcb_window_t window = focus ? focus->focus : xcb_window_t(XCB_NONE);
    // The focus may rest on an inner window without a class, so this climbs through the parents to
    // the first window that has WM_CLASS. Reaching the root, or losing a window on the way, ends
    // the climb with no result.
    while (window != XCB_NONE && window != XCB_INPUT_FOCUS_POINTER_ROOT && window != root
           && !property(c, window, "WM_CLASS")) {
        Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
        window = tree ? tree->parent : xcb_window_t(XCB_NONE);
    }
    if (window == XCB_NONE || window == XCB_INPUT_FOCUS_POINTER_ROOT || window == root)
        return {};
    return QString::number(window);
}

QStringList windowsOf(qint64 pid, const QString& titlePattern)
{
    xcb_window_t root = XCB_NONE;
    xcb_connection_t* c = connection(&root);
    if (!c)
        return {};
    const QRegularExpression title(titlePattern);
    QStringList shown;
    for (const xcb_window_t window : withProperty(c, allWindows(c, root), "_NET_WM_PID", [pid](const QByteArray& owner) {
             return qint64(firstWord(owner)) == pid;
         })) {
        // Visibility is tested first, so titles are fetched only for windows on show. The pattern
        // may match anywhere in the title unless it is anchored.
        if (isViewable(c, window) && title.match(titleOf(c, window)).hasMatch())
            shown << QString::number(window);
    }
    return shown;
}

QStringList windowsOfClass(const QString& name)
{
    xcb_window_t root = XCB_NONE;
    xcb_connection_t* c = connection(&root);
    if (!c)
        return {};
    QStringList shown;
    // The instance's name and the class's, each ended by a zero byte.
    for (const xcb_window_t window : withProperty(c, allWindows(c, root), "WM_CLASS", [&](const QByteArray& names) {
             // A value of "xterm", zero, "XTerm", zero splits into both names and an empty last
             // part, so either name matches, but only whole and in the same case.
             return names.split('\0').contains(name.toLatin1());
         })) {
        if (isViewable(c, window))
            shown << QString::number(window);
    }
    return shown;
}

qint64 processOf(const QString& window)
{
    xcb_connection_t* c = connection();
    // Gives 0 for an unreadable id, a lost window or one that has no process property.
    return c && idOf(window) != XCB_NONE ? qint64(firstWord(property(c, idOf(window), "_NET_WM_PID"))) : 0;
}

bool underRoot(const QString& window)
{
    xcb_window_t root = XCB_NONE;
    xcb_connection_t* c = connection(&root);
    if (!c || idOf(window) == XCB_NONE)
        return false;
    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, idOf(window)), nullptr));
    // False once a window manager has put the window inside a frame, because the frame is then its
    // parent.
    return tree && tree->parent == root;
}

bool viewable(const QString& window)
{
    xcb_connection_t* c = connection();
    return c && idOf(window) != XCB_NONE && isViewable(c, idOf(window));
}

QRect geometry(const QString& window)
{
    xcb_window_t root = XCB_NONE;
    xcb_connection_t* c = connection(&root);
    const xcb_window_t id = idOf(window);
    if (!c || id == XCB_NONE)
        return {};
    Reply<xcb_get_geometry_reply_t> size(xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr));
    if (!size)
        return {};
    // Window coordinates start inside the border, so the outer corner lies at minus the border
    // width. With a border of 2 and content at 102, 52, the place is 100, 50; the width and height
    // still leave the border out.
    const auto border = int16_t(-size->border_width);
    Reply<xcb_translate_coordinates_reply_t> place(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, root, border, border), nullptr));
    if (!place)
        return {};
    return QRect(place->dst_x, place->dst_y, size->width, size->height);
}

bool modal(const QString& window)
{
    xcb_connection_t* c = connection();
    if (!c || idOf(window) == XCB_NONE)
        return false;
    // The state is a list of atoms, so modal may stand among others; a missing property gives an
    // empty list and so false.
    return words(property(c, idOf(window), "_NET_WM_STATE")).contains(atom(c, "_NET_WM_STATE_MODAL"));
}

bool windowManagerRuns()
{
    xcb_window_t root = XCB_NONE;
    xcb_connection_t* c = connection(&root);
    // A window manager that follows the EWMH convention names its check window in this root
    // property.
    return c && firstWord(property(c, root, "_NET_SUPPORTING_WM_CHECK")) != XCB_NONE;
}

QList<quint64> stackedFrontToBack()
{
    xcb_window_t root = XCB_NONE;
    xcb_connection_t* c = connection(&root);
    if (!c)
        return {};
    QList<quint64> stacked;
    if (windowManagerRuns()) {
        // Bottom first.
        for (const quint32 window : words(property(c, root, "_NET_CLIENT_LIST_STACKING")))
            stacked.prepend(window);
        return stacked;
    }
    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr));
    if (!tree)
        return {};
    // Bottom first too.
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    // Prepending turns the order round: children 10, 20, 30 become 30, 20, 10. Unmapped children
    // are included, unlike in the searches above.
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
        stacked.prepend(children[i]);
    return stacked;
}

} // namespace XWindows
