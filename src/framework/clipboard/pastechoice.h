#pragma once

#include "framework/core/result.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>

class OfferSource;
class QMimeData;

// What a paste takes of the data offered: the first kind of content, in the
// order the pasting control prefers them, that can be had within the
// paste's bounds, read once into data of its own. The formats of one kind
// carry the same content under different names: when one is too large or
// too slow to be had, the others are not asked for.
//
// Another program's clipboard on the X server is read with a deadline and
// a size (X11Selection). Such a program may answer one request at a time,
// so that every later request waits while it makes a large form (a word
// processor makes the RTF of a page of photographs for the better part of
// a minute): the next kind is therefore read before the preferred one, and
// is at hand whatever the preferred one costs. The drop of another
// program's drag is read in the same way (OtherProgramDrag).
class PasteChoice {
public:
    struct Kind {
        QStringList formats;
        // Whether data that came is of the kind; by default, data that is not empty.
        std::function<bool(const QByteArray&)> accepts = {};
    };

    // The most a paste holds of one format: about what an owner here hands
    // over, and the RTF reader gets through, in two seconds.
    static constexpr qsizetype MaxBytes = 64 * 1024 * 1024;
    // How long a paste waits for everything it reads.
    static constexpr std::chrono::milliseconds Patience{3000};

    // What the data is taken for; its messages say so.
    enum class Action { Paste, Drop };

    // The data of the kind taken, under its format; null when none of the
    // kinds is offered (or only empty); the problem when one was offered
    // but could not be had.
    static Result<std::unique_ptr<QMimeData>> take(const QMimeData& source, const QList<Kind>& kinds,
                                                   qsizetype maxBytes = MaxBytes);
    static Result<std::unique_ptr<QMimeData>> take(OfferSource& offer, const QList<Kind>& kinds,
                                                   qsizetype maxBytes = MaxBytes);
    // The reports of a paste or drop that brought no text, no picture, or a
    // picture that could not be read.
    static ProblemReport noText(Action action = Action::Paste);
    static ProblemReport noPicture(Action action = Action::Paste);
    static ProblemReport unreadablePicture(Action action = Action::Paste);

private:
    static Result<std::unique_ptr<QMimeData>> take(OfferSource& offer, const QList<Kind>& kinds,
                                                   qsizetype maxBytes, const QDeadlineTimer& deadline, Action action);
};
