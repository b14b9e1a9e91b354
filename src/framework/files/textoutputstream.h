#pragma once

#include <QByteArray>

// Collects text; WriteLine ends each line with Delimiter.
class TextOutputStream {
public:
    QByteArray Delimiter = QByteArray("\r");

    void Write(const QByteArray& text) { data_.append(text); }
    void WriteLine(const QByteArray& text) { data_.append(text).append(Delimiter); }
    const QByteArray& data() const { return data_; }

private:
    QByteArray data_;
};
