#pragma once

#include <QByteArray>

// Reads text line by line; a line ends at CR, LF or CR LF.
class TextInputStream {
public:
    explicit TextInputStream(QByteArray data);

    QByteArray ReadLine();
    QByteArray ReadAll();
    bool EndOfFile() const { return position_ >= data_.size(); }

private:
    QByteArray data_;
    qsizetype position_ = 0;
};
