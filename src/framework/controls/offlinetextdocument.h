#pragma once

#include <QTextDocument>

// A text document that loads nothing: the style sheets, images and other
// resources that rich text names (files, devices, network addresses) are
// never opened, so reading another program's rich text reads that text only.
class OfflineTextDocument : public QTextDocument {
    Q_OBJECT
public:
    explicit OfflineTextDocument(QObject* parent = nullptr);

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};
