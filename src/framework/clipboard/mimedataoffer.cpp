#include "framework/clipboard/mimedataoffer.h"

#include <QMimeData>

std::optional<QStringList> MimeDataOffer::formats()
{
    return data_.formats();
}

OfferRead MimeDataOffer::read(const QString& format, const QDeadlineTimer&, qsizetype maxBytes)
{
    if (!data_.hasFormat(format))
        return OfferRead::missing();
    QByteArray data = data_.data(format);
    if (data.size() > maxBytes)
        return OfferRead::tooLarge(data.size());
    return OfferRead::read(std::move(data));
}
