#pragma once

#include "framework/core/problemreport.h"
#include "model/rtf/rtfcost.h"
#include "model/text/styledtext.h"

#include <QList>

class QMimeData;

// The files that a drop or a paste brings to the card text, read as one
// action, however many the list names: only RTF files become text, each read
// a piece at a time. The whole list has one work budget, RtfCost's: each name
// is counted as it is looked at, beside the work of reading its file, and a
// list may name at most MaxFiles files, counted before any is looked at.
// What could not be read is told in one report.
class CardTextFiles {
public:
    // The most files a list may name: looking at that many takes half the budget.
    static constexpr qsizetype MaxFiles = RtfCost::Budget / 2 / RtfCost::File;
    // The largest RTF file read: reading a larger one's bytes alone would
    // pass the budget.
    static constexpr qint64 MaxFileSize = RtfCost::Budget / RtfCost::Byte;

    struct Read {
        // The texts of the files read, in order.
        QList<StyledText> texts;
        // Their text together passed maxLength: none is taken.
        bool tooLong = false;
        // The files that gave no text, or the list as a whole, which then
        // gives none; empty when all were read.
        ProblemReport refused;
    };

    // The files the data names, their text landing in the landing style
    // where it gives none, and together at most maxLength characters (each
    // paragraph break counted as one).
    static Read read(const QMimeData& data, const StyledTextStyle& landing, qsizetype maxLength);
};
