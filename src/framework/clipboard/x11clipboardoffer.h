#pragma once

#include "framework/clipboard/offersource.h"

#include <QByteArrayList>
#include <cstdint>
#include <memory>

class X11Selection;

// The X clipboard of another program as MIME types: plain text under the
// X server's own text targets as well as text/plain, other types under
// their own names.
class X11ClipboardOffer : public OfferSource {
public:
    // The offer of the selection of that name (CLIPBOARD, PRIMARY); null
    // when the X server cannot be reached.
    static std::unique_ptr<X11ClipboardOffer> open(const QByteArray& selection, const QDeadlineTimer& deadline);
    // The offer of a selection whose targets its owner told otherwise (a
    // drag's types), its requests naming that moment of the X server.
    static std::unique_ptr<X11ClipboardOffer> open(const QByteArray& selection, QByteArrayList targets, uint32_t time);
    ~X11ClipboardOffer() override;

    std::optional<QStringList> formats() override;
    OfferRead read(const QString& format, const QDeadlineTimer& deadline, qsizetype maxBytes) override;
    bool ownerGone() override;

    // The formats an owner's targets offer.
    static QStringList formatsOf(const QByteArrayList& targets);

private:
    X11ClipboardOffer(std::unique_ptr<X11Selection> selection, std::optional<QByteArrayList> targets);
    OfferRead plainText(const QDeadlineTimer& deadline, qsizetype maxBytes);

    std::unique_ptr<X11Selection> selection_;
    // None when the owner did not tell them in time.
    std::optional<QByteArrayList> targets_;
};
