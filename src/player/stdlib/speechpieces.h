#pragma once

#include <QByteArray>
#include <QString>

// A text to speak, handed out in short pieces one after another: a speech
// engine works out the sound of a whole piece before it speaks it, so a long
// text costs it no more than one piece. Only the head of a very long text is
// kept; pieces end after a sentence or a word where one lies within reach.
class SpeechPieces {
public:
    static constexpr qsizetype SpokenBytes = 64 * 1024;
    static constexpr qsizetype PieceBytes = 320;

    // Replaces what was left to speak.
    void start(const QByteArray& utf8);
    // The next piece; an empty text when all was handed out.
    QString next();
    void clear() { start({}); }

private:
    QByteArray text_;
    qsizetype at_ = 0;
};
