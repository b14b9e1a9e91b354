#pragma once

#include <QObject>
#include <QString>

// Tells the open script text areas that the script font or size has
// changed, so that they restyle at once. Script windows connect to Changed
// when they open.
class ScriptStyle : public QObject {
    Q_OBJECT
signals:
    void Changed(const QString& font, qint32 size);
};
