#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

// The families FontMapper gives stored font names, for one action that
// may give many texts their fonts (a paste, a drop): the installed families
// are listed once and each name is looked up once. Kept no longer than the
// action, since fonts may be installed or removed between actions.
class FontFamilies {
public:
    QString family(const QString& storedName);

private:
    std::optional<QStringList> installed_;
    QHash<QString, QString> families_;
};
