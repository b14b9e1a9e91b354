#pragma once

#include <QByteArray>
#include <QList>
#include <optional>

class FolderItem;

// The entries of an AppleDouble file (the "._name" companion that keeps what
// other file systems hold beside a file's data): Finder information and the
// resource fork. Every offset and length is checked against the bytes.
class AppleDouble {
public:
    static constexpr quint32 ResourceFork = 2;
    static constexpr quint32 FinderInfo = 9;

    struct Entry {
        quint32 id = 0;
        QByteArray data;
    };

    // The entries of the bytes; nothing when they are no AppleDouble file or
    // an entry lies outside them.
    static std::optional<QList<Entry>> parse(const QByteArray& bytes);
    // The data of one entry; empty when there is none.
    static QByteArray entry(const QList<Entry>& entries, quint32 id);
    // An AppleDouble file holding the entries, in their order.
    static QByteArray build(const QList<Entry>& entries);

    // The bytes of a file's companion (ResourceMap::companionOf); empty when
    // there is none, it is no regular file (a link is none) or it is larger
    // than a resource fork's 16 MiB and its header.
    static QByteArray readCompanion(const FolderItem& file);

    // The Mac file type and creator kept in a companion's Finder information;
    // empty texts when it keeps none.
    static QString macType(const QByteArray& companion);
    static QString macCreator(const QByteArray& companion);
    // The companion with its Finder information holding the type and creator;
    // its other entries are kept, and a damaged or missing one is replaced.
    static QByteArray withTypeAndCreator(const QByteArray& companion, const QString& type, const QString& creator);
};
