#pragma once

#include <QByteArray>
#include <QtGlobal>

// One format of a clipboard offer as a paste reads it: its data, or why it
// could not be had within the paste's bounds.
struct OfferRead {
    enum class Outcome {
        Read,     // the data came whole
        Missing,  // not on offer, refused by its owner, or no owner
        TooLarge, // larger than the paste takes
        TooSlow,  // not handed over in time
    };

    Outcome outcome = Outcome::Missing;
    QByteArray data;
    // For TooLarge: at least the size the owner offered, in bytes.
    qint64 size = 0;

    static OfferRead read(QByteArray data) { return {Outcome::Read, std::move(data), 0}; }
    static OfferRead missing() { return {}; }
    static OfferRead tooLarge(qint64 size) { return {Outcome::TooLarge, {}, size}; }
    static OfferRead tooSlow() { return {Outcome::TooSlow, {}, 0}; }
};
