#pragma once

#include <QClipboard>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <optional>

class QMimeData;
class QSocketNotifier;
class X11Selection;

// What the clipboard offers, told without waiting on another program, for
// the enabling of Paste. This program's own data, and the clipboard of a
// platform that hands it over itself, tell their formats at once. Another
// program's clipboard on the X server tells them only through its owner,
// which may be slow or never answer (Qt's clipboard waits for it, its own
// timeout at a time, again and again): that owner is asked once it has
// taken the clipboard, through a connection of our own, and its answer is
// kept until the clipboard changes hands; nothing waits for it. While the
// formats are not known (asked, and not told yet or not within a paste's
// patience) any format may be on offer: a paste then reads what there is
// within its bounds and says when nothing could be had.
class ClipboardFormats : public QObject {
    Q_OBJECT
public:
    // Starts watching the clipboard; when the application starts.
    static void watch();

    // Whether asking the data for its formats or contents waits on another
    // program: the clipboard or the X selection of another program on the X
    // server.
    static bool waitsOnOwner(const QMimeData& data);
    // Whether the data offers one of the formats, or may: the X selection of
    // another program is never asked ahead, so it may offer any.
    static bool mayOffer(const QMimeData& data, const QStringList& formats);
    // Whether the clipboard offers one of the formats, or may.
    static bool clipboardMayOffer(const QStringList& formats);

private:
    ClipboardFormats();
    ~ClipboardFormats() override;
    static ClipboardFormats& instance();

    void changed(QClipboard::Mode mode);
    void ask();
    void answered();
    void stopAsking();
    void askAgainIfChanged();

    // The owner being asked, and its answers as they come.
    std::unique_ptr<X11Selection> asking_;
    QSocketNotifier* answers_ = nullptr;
    QTimer patience_;
    // The clipboard changed hands since the owner being asked was asked.
    bool changedSinceAsked_ = false;
    // Another program's formats as it told them; none while not known.
    std::optional<QStringList> told_;
};
