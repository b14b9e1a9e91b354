/*
 * Holds one format's bytes and hands them back unchanged under that exact name; a request for
 * another format gets an invalid QVariant.
 */
#include "framework/clipboard/takendata.h"

#include <QVariant>

TakenData::TakenData(QString format, QByteArray bytes) : format_(std::move(format)), bytes_(std::move(bytes)) {}

bool TakenData::hasFormat(const QString& format) const
{
    return format == format_;
}

QStringList TakenData::formats() const
{
    return {format_};
}

QVariant TakenData::retrieveData(const QString& format, QMetaType) const
{
    return format == format_ ? QVariant(bytes_) : QVariant();
}
