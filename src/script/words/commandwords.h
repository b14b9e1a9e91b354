#pragma once

#include "script/words/commandnumber.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <cstdint>

// The command words of the language and their fixed command numbers.
class CommandWords
{
public:
    // Command number UserMethodBase + i calls user method i (from 1).
    static constexpr int32_t UserMethodBase = Command::UserMethodBase;

    // The command number of the word, or -1. Case is ignored; the word is
    // not trimmed and must match whole.
    static int32_t CommandToNum(QByteArrayView word);
    // Every command word, in command number order.
    static QList<QByteArray> Words();
};
