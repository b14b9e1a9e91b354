#pragma once

#include <QByteArray>
#include <QMimeData>
#include <QString>

// What a paste or drop took: one format's bytes, kept as they came. Qt's own
// data turns a list of files (text/uri-list) into addresses as it is set,
// each line parsed whatever its length, and back into bytes when it is
// read; this gives the bytes back as they are.
class TakenData : public QMimeData {
    Q_OBJECT
public:
    TakenData(QString format, QByteArray bytes);

    bool hasFormat(const QString& format) const override;
    QStringList formats() const override;

protected:
    QVariant retrieveData(const QString& format, QMetaType type) const override;

private:
    QString format_;
    QByteArray bytes_;
};
