/*
 * Presents an X selection as MIME formats, turning format names into targets and leaving the
 * transfer to X11Selection. The targets are settled once, in open(), either asked of the owner or
 * given by the caller; formats() and read() both work from that list, so a read never requests a
 * target outside it. When the owner did not tell its targets in time, formats() gives nullopt and
 * each read() comes back missing.
 */
#include "framework/clipboard/x11clipboardoffer.h"

#include "framework/clipboard/x11selection.h"

#include <QString>

namespace {

const QString PlainText = QStringLiteral("text/plain");

// The targets under which owners offer plain text, best first.
const QByteArrayList& textTargets()
{
    static const QByteArrayList targets = {"UTF8_STRING", "text/plain;charset=utf-8", "text/plain", "STRING"};
    return targets;
}

}  // namespace

std::unique_ptr<X11ClipboardOffer> X11ClipboardOffer::open(const QByteArray& name, const QDeadlineTimer& deadline)
{
    std::unique_ptr<X11Selection> selection = X11Selection::open(name);
    if (!selection)
        return nullptr;
    // Fetched in a statement of its own, since the next line moves the selection away; the wait
    // counts against the caller's deadline.
    std::optional<QByteArrayList> targets = selection->targets(deadline);
    return std::unique_ptr<X11ClipboardOffer>(new X11ClipboardOffer(std::move(selection), std::move(targets)));
}

std::unique_ptr<X11ClipboardOffer> X11ClipboardOffer::open(const QByteArray& name, QByteArrayList targets,
                                                           uint32_t time)
{
    std::unique_ptr<X11Selection> selection = X11Selection::open(name);
    if (!selection)
        return nullptr;
    // Set before any read, as each conversion request carries this time.
    selection->setTime(time);
    return std::unique_ptr<X11ClipboardOffer>(new X11ClipboardOffer(std::move(selection), std::move(targets)));
}

X11ClipboardOffer::X11ClipboardOffer(std::unique_ptr<X11Selection> selection, std::optional<QByteArrayList> targets)
    : selection_(std::move(selection)), targets_(std::move(targets))
{
}

X11ClipboardOffer::~X11ClipboardOffer() = default;

std::optional<QStringList> X11ClipboardOffer::formats()
{
    if (!targets_)
        return std::nullopt;
    return formatsOf(*targets_);
}

// Names without a slash drop out unless they are text targets: TARGETS, UTF8_STRING, STRING,
// text/html gives text/plain, text/html.
QStringList X11ClipboardOffer::formatsOf(const QByteArrayList& targets)
{
    QStringList formats;
    for (const QByteArray& target : targets) {
        const QString format = textTargets().contains(target) ? PlainText : QString::fromLatin1(target);
        if (format.contains(u'/') && !formats.contains(format))
            formats.append(format);
    }
    return formats;
}

OfferRead X11ClipboardOffer::read(const QString& format, const QDeadlineTimer& deadline, qsizetype maxBytes)
{
    OfferRead read = format == PlainText ? plainText(deadline, maxBytes) : OfferRead::missing();
    if (format != PlainText && targets_ && targets_->contains(format.toLatin1()))
        read = selection_->read(format.toLatin1(), deadline, maxBytes).read;
    // Some owners end a text with a NUL, as a C string ends.
    if (format.startsWith(QLatin1String("text/"))) {
        while (read.data.endsWith('\0'))
            read.data.chop(1);
    }
    return read;
}

bool X11ClipboardOffer::ownerGone()
{
    return !selection_->owned();
}

OfferRead X11ClipboardOffer::plainText(const QDeadlineTimer& deadline, qsizetype maxBytes)
{
    for (const QByteArray& target : textTargets()) {
        if (!targets_ || !targets_->contains(target))
            continue;
        // The type that comes back, not the target asked for, decides whether the bytes are
        // decoded as Latin-1.
        X11Selection::Data text = selection_->read(target, deadline, maxBytes);
        // Only a missing answer moves on to the next target; one too slow or too large is returned
        // as the result.
        if (text.read.outcome == OfferRead::Outcome::Missing)
            continue;
        // Latin-1, as the X server's STRING is, becomes the UTF-8 that text/plain holds.
        if (text.type == "STRING")
            text.read.data = QString::fromLatin1(text.read.data).toUtf8();
        return text.read;
    }
    return OfferRead::missing();
}
