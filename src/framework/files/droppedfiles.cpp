#include "framework/files/droppedfiles.h"

#include <QMimeData>
#include <QUrl>

QStringList DroppedFiles::of(const QMimeData& data, qsizetype most, bool* more)
{
    QStringList paths;
    if (more)
        *more = false;
    if (!data.hasUrls())
        return paths;
    const QByteArray list = data.data(QStringLiteral("text/uri-list"));
    for (qsizetype at = 0; at < list.size();) {
        qsizetype end = list.indexOf('\n', at);
        if (end < 0)
            end = list.size();
        const QByteArray line = QByteArrayView(list).sliced(at, end - at).trimmed().toByteArray();
        at = end + 1;
        // Comments and blank lines name nothing.
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QUrl url = QUrl::fromEncoded(line);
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
    QMimeData data;
    data.setData(QStringLiteral("text/uri-list"), list);
    return any(data);
}
