/*
 * Answers each resource request with an empty QVariant, whatever its type or URL.
 */
#include "framework/controls/offlinetextdocument.h"

OfflineTextDocument::OfflineTextDocument(QObject* parent) : QTextDocument(parent) {}

QVariant OfflineTextDocument::loadResource(int, const QUrl&)
{
    return {};
}
