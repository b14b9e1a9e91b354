#include "framework/clipboard/pastechoice.h"

#include "framework/clipboard/mimedataoffer.h"
#include "framework/clipboard/otherprogramdrag.h"
#include "framework/clipboard/takendata.h"
#include "framework/clipboard/x11clipboardoffer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <algorithm>
#include <optional>

namespace {

// The words of a paste, or of a drop of another program's drag.
struct Words {
    QString nothing;  // nothing could be had
    QString from;     // the program the data comes from
    QString part;     // what the author may try instead
    QString one;      // a paste, a drop
    QString holder;   // where the data was
};

const Words& wordsOf(PasteChoice::Action action)
{
    static const Words paste{QStringLiteral("Nothing could be pasted."),
                             QStringLiteral("The program it was copied from"), QStringLiteral("copy a smaller part"),
                             QStringLiteral("a paste"), QStringLiteral("The clipboard")};
    static const Words drop{QStringLiteral("Nothing could be dropped."),
                            QStringLiteral("The program it was dragged from"), QStringLiteral("drag a smaller part"),
                            QStringLiteral("a drop"), QStringLiteral("The drag")};
    return action == PasteChoice::Action::Drop ? drop : paste;
}

// What reading one kind came to.
struct Attempt {
    std::optional<QString> format; // the format taken
    OfferRead read;
};

Attempt attempt(OfferSource& offer, const PasteChoice::Kind& kind, const QStringList& offered, qsizetype maxBytes,
                const QDeadlineTimer& deadline)
{
    for (const QString& format : kind.formats) {
        if (!offered.contains(format))
            continue;
        // A request made past the deadline would never be waited for.
        if (deadline.hasExpired())
            return {std::nullopt, OfferRead::tooSlow()};
        OfferRead read = offer.read(format, deadline, maxBytes);
        if (read.outcome == OfferRead::Outcome::Read && !read.data.isEmpty()
            && (!kind.accepts || kind.accepts(read.data)))
            return {format, std::move(read)};
        // The other names of the kind would cost as much.
        if (read.outcome == OfferRead::Outcome::TooLarge || read.outcome == OfferRead::Outcome::TooSlow)
            return {std::nullopt, std::move(read)};
    }
    return {};
}

bool offers(const PasteChoice::Kind& kind, const QStringList& offered)
{
    return std::any_of(kind.formats.begin(), kind.formats.end(),
                       [&offered](const QString& format) { return offered.contains(format); });
}

bool seen(const QList<Attempt>& attempts, OfferRead::Outcome outcome)
{
    return std::any_of(attempts.begin(), attempts.end(),
                       [outcome](const Attempt& a) { return a.read.outcome == outcome; });
}

ProblemReport notHandedOver(const Words& words)
{
    const QString why = QStringLiteral("%1 did not hand it over within %2 seconds. Try again when that program is "
                                       "idle, or %3.");
    return {words.nothing,
            why.arg(words.from)
                .arg(std::chrono::duration_cast<std::chrono::seconds>(PasteChoice::Patience).count())
                .arg(words.part)};
}

std::unique_ptr<OfferSource> offerOf(const QMimeData& source, const QDeadlineTimer& deadline)
{
    if (OtherProgramDrag::holds(source)) {
        if (std::unique_ptr<OfferSource> offer = OtherProgramDrag::dropped())
            return offer;
    }
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        const QClipboard* clipboard = QGuiApplication::clipboard();
        const struct {
            QClipboard::Mode mode;
            bool ours;
            const char* name;
        } selections[] = {{QClipboard::Clipboard, clipboard->ownsClipboard(), "CLIPBOARD"},
                          {QClipboard::Selection, clipboard->ownsSelection(), "PRIMARY"}};
        for (const auto& selection : selections) {
            // This program's own data is at hand; asking the X server for it would wait on ourselves.
            if (&source != clipboard->mimeData(selection.mode) || selection.ours)
                continue;
            if (std::unique_ptr<X11ClipboardOffer> offer = X11ClipboardOffer::open(selection.name, deadline))
                return offer;
        }
    }
    return std::make_unique<MimeDataOffer>(source);
}

}  // namespace

ProblemReport PasteChoice::noText(Action action)
{
    const Words& words = wordsOf(action);
    return {words.nothing, QStringLiteral("%1 holds no text.").arg(words.holder)};
}

ProblemReport PasteChoice::noPicture(Action action)
{
    const Words& words = wordsOf(action);
    return {words.nothing, QStringLiteral("%1 holds no picture.").arg(words.holder)};
}

ProblemReport PasteChoice::unreadablePicture(Action action)
{
    if (action == Action::Drop)
        return {wordsOf(action).nothing, QStringLiteral("The picture dragged could not be read.")};
    return {wordsOf(action).nothing, QStringLiteral("The picture on the clipboard could not be read.")};
}

Result<std::unique_ptr<QMimeData>> PasteChoice::take(const QMimeData& source, const QList<Kind>& kinds,
                                                     qsizetype maxBytes)
{
    const QDeadlineTimer deadline(Patience);
    const std::unique_ptr<OfferSource> offer = offerOf(source, deadline);
    return take(*offer, kinds, maxBytes, deadline, OtherProgramDrag::holds(source) ? Action::Drop : Action::Paste);
}

Result<std::unique_ptr<QMimeData>> PasteChoice::take(OfferSource& offer, const QList<Kind>& kinds,
                                                     qsizetype maxBytes)
{
    return take(offer, kinds, maxBytes, QDeadlineTimer(Patience), Action::Paste);
}

Result<std::unique_ptr<QMimeData>> PasteChoice::take(OfferSource& offer, const QList<Kind>& kinds,
                                                     qsizetype maxBytes, const QDeadlineTimer& deadline,
                                                     Action action)
{
    const Words& words = wordsOf(action);
    const std::optional<QStringList> told = offer.formats();
    if (!told)
        return notHandedOver(words);
    const QStringList& offered = *told;
    QList<Kind> wanted;
    std::copy_if(kinds.begin(), kinds.end(), std::back_inserter(wanted),
                 [&offered](const Kind& kind) { return offers(kind, offered); });
    QList<Attempt> attempts(wanted.size());
    const auto tried = [&](qsizetype i) { attempts[i] = attempt(offer, wanted[i], offered, maxBytes, deadline); };
    // The next kind first, then the preferred one, then the rest in order.
    if (wanted.size() > 1)
        tried(1);
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        if (i != 1)
            tried(i);
        if (const Attempt& taken = attempts[i]; taken.format) {
            return Result<std::unique_ptr<QMimeData>>(std::make_unique<TakenData>(*taken.format, taken.read.data));
        }
    }
    // Too large before too slow: a retry would not help.
    if (seen(attempts, OfferRead::Outcome::TooLarge)) {
        const QString why = QStringLiteral("%1 offers it only in a form larger than %2 takes here (%3 MB). %4.");
        QString part = words.part;
        part[0] = part[0].toUpper();
        return ProblemReport{words.nothing, why.arg(words.from, words.one).arg(maxBytes / (1024 * 1024)).arg(part)};
    }
    if (seen(attempts, OfferRead::Outcome::TooSlow))
        return notHandedOver(words);
    // What it offered never came: the program went away meanwhile.
    if (!wanted.isEmpty() && offer.ownerGone())
        return ProblemReport{words.nothing, QStringLiteral("%1 closed before handing it over.").arg(words.from)};
    return Result<std::unique_ptr<QMimeData>>(nullptr);
}
