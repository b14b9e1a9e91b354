#pragma once

#include <QByteArray>
#include <optional>

// Where classic resources come from: a resource map read from a file's
// resource fork, or an in-memory table in tests.
class ResourceSource {
public:
    virtual ~ResourceSource() = default;
    // The data of the resource of this four-character type and number, or
    // nothing when there is none.
    virtual std::optional<QByteArray> Resource(const QByteArray& type, qint16 id) const = 0;
};
