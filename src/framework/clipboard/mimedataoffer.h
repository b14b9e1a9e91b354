#pragma once

#include "framework/clipboard/offersource.h"

class QMimeData;

// An offer whose data is at hand: a drop, the clipboard of this program or
// of a platform that hands it over itself. Reading it costs no wait; data
// larger than the paste takes is still not taken.
class MimeDataOffer : public OfferSource {
public:
    explicit MimeDataOffer(const QMimeData& data) : data_(data) {}

    std::optional<QStringList> formats() override;
    OfferRead read(const QString& format, const QDeadlineTimer& deadline, qsizetype maxBytes) override;

private:
    const QMimeData& data_;
};
