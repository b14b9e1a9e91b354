#pragma once

#include "framework/files/resourcesource.h"

#include <QList>
#include <QString>

class FolderItem;

// The resources of a classic resource fork: its map of types, references
// and names, and the data they point at. Every offset and length is checked
// against the fork's bytes; a fork that fails a check reads as damaged.
class ResourceMap : public ResourceSource {
public:
    struct Entry {
        QByteArray type;
        qint16 id = 0;
        QByteArray name; // the name's bytes as stored; empty when unnamed
        QByteArray data;
    };

    // A map without resources.
    ResourceMap() = default;

    // The map of a resource fork's bytes; nothing when the fork is damaged,
    // which includes reference lists that overlap and data items or names
    // that together claim more bytes than their part of the fork holds.
    static std::optional<ResourceMap> parse(const QByteArray& fork);
    // The resource fork held in an AppleDouble file (entry 2); empty when the
    // file is no AppleDouble file or holds no fork.
    static QByteArray forkOfAppleDouble(const QByteArray& companion);
    // The AppleDouble companion of a file: "._" and its name, beside the file
    // at its real path; it refuses links, so a link planted under its name
    // is neither read nor written through. None when the file's folder is
    // missing.
    static FolderItem companionOf(const FolderItem& file);
    // The resource fork of a file, read from its companion; empty when there
    // is none or it cannot be read.
    static QByteArray forkOf(const FolderItem& file);

    std::optional<QByteArray> Resource(const QByteArray& type, qint16 id) const override;
    const QList<Entry>& entries() const { return entries_; }

private:
    static std::optional<ResourceMap> parseMap(const QByteArray& fork);

    QList<Entry> entries_;
};
