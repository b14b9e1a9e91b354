#include "framework/files/droppedfiles.h"

#include <QMimeData>
#include <QUrl>

#include <climits>

namespace {

// The longest line that may name a file: the longest path the system opens,
// each byte written as %XX, after the scheme and a host name.
constexpr qsizetype LongestAddress = 7 + 255 + 3 * PATH_MAX;

bool namesAFile(QByteArrayView line)
{
    return line.size() <= LongestAddress && line.size() > 5 && qstrnicmp(line.data(), 5, "file:", 5) == 0;
}

}  // namespace

QStringList DroppedFiles::of(const QMimeData& data, qsizetype most, bool* more)
{
    if (more)
        *more = false;
    if (!data.hasUrls())
        return {};
    return in(data.data(QStringLiteral("text/uri-list")), most, more);
}

QStringList DroppedFiles::in(const QByteArray& list, qsizetype most, bool* more)
{
    QStringList paths;
    if (more)
        *more = false;
    for (qsizetype at = 0; at < list.size();) {
        qsizetype end = list.indexOf('\n', at);
        if (end < 0)
            end = list.size();
        const QByteArrayView line = QByteArrayView(list).sliced(at, end - at).trimmed();
        at = end + 1;
        // Comments and blank lines name nothing, nor does a line that is no
        // file's address, or too long for any file to be opened by it.
        if (!namesAFile(line))
            continue;
        const QUrl url = QUrl::fromEncoded(line.toByteArray());
        if (!url.isLocalFile())
            continue;
        if (paths.size() == most) {
            if (more)
                *more = true;
            break;
        }
        paths.append(url.toLocalFile());
    }
    return paths;
}

bool DroppedFiles::any(const QMimeData& data)
{
    return !of(data, 1).isEmpty();
}

bool DroppedFiles::anyIn(const QByteArray& list)
{
    return !in(list, 1).isEmpty();
}
