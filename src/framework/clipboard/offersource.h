#pragma once

#include "framework/clipboard/offerread.h"

#include <QDeadlineTimer>
#include <QStringList>

#include <optional>

// Where a paste reads what is offered: the formats (MIME types) on offer,
// and each one's data read within a deadline and a size.
class OfferSource {
public:
    virtual ~OfferSource() = default;
    // None when the owner did not tell them in time.
    virtual std::optional<QStringList> formats() = 0;
    virtual OfferRead read(const QString& format, const QDeadlineTimer& deadline, qsizetype maxBytes) = 0;
    // Whether the program that offered the data has gone since (quit, or
    // closed its connection); never where the data is at hand.
    virtual bool ownerGone() { return false; }
};
