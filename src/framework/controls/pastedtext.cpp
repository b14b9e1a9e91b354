#include "framework/controls/pastedtext.h"

#include <QMimeData>

std::unique_ptr<QMimeData> PastedText::taken(const QMimeData* source, bool richText)
{
    if (!source)
        return nullptr;
    auto taken = std::make_unique<QMimeData>();
    if (richText && source->hasHtml()) {
        if (const QString html = source->html(); !html.isEmpty())
            taken->setHtml(html);
    }
    if (source->hasText()) {
        if (const QString text = source->text(); !text.isEmpty())
            taken->setText(text);
    }
    if (taken->formats().isEmpty())
        return nullptr;
    return taken;
}
