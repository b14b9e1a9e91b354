/*
 * Splits bytes held in memory into lines by moving one position forward, which ReadLine and
 * ReadAll share, so ReadAll returns only what earlier reads left.
 */
#include "framework/files/textinputstream.h"

TextInputStream::TextInputStream(QByteArray data) : data_(std::move(data)) {}

QByteArray TextInputStream::ReadLine()
{
    qsizetype end = position_;
    while (end < data_.size() && data_[end] != '\r' && data_[end] != '\n')
        ++end;
    QByteArray line = data_.mid(position_, end - position_);
    position_ = end;
    if (position_ < data_.size()) {
        const bool carriageReturn = data_[position_] == '\r';
        ++position_;
        // CR LF counts as one end, so no empty line appears between its two characters.
        if (carriageReturn && position_ < data_.size() && data_[position_] == '\n')
            ++position_;
    }
    return line;
}

QByteArray TextInputStream::ReadAll()
{
    QByteArray rest = data_.mid(position_);
    position_ = data_.size();
    return rest;
}
