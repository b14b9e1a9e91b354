#include "framework/clipboard/clipboardformats.h"

#include "framework/clipboard/pastechoice.h"
#include "framework/clipboard/x11clipboardoffer.h"
#include "framework/clipboard/x11selection.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <QSocketNotifier>
#include <algorithm>
#include <utility>

namespace {

ClipboardFormats* watching = nullptr;

bool onXServer()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

template <class Offered>
bool anyOf(const QStringList& formats, Offered offered)
{
    return std::any_of(formats.begin(), formats.end(), offered);
}

}  // namespace

ClipboardFormats::ClipboardFormats() : QObject(QCoreApplication::instance())
{
    patience_.setSingleShot(true);
    patience_.setInterval(PasteChoice::Patience);
    connect(&patience_, &QTimer::timeout, this, [this] {
        stopAsking();
        askAgainIfChanged();
    });
    connect(QGuiApplication::clipboard(), &QClipboard::changed, this, &ClipboardFormats::changed);
    changed(QClipboard::Clipboard);
}

ClipboardFormats::~ClipboardFormats()
{
    stopAsking();
    watching = nullptr;
}

void ClipboardFormats::watch()
{
    instance();
}

ClipboardFormats& ClipboardFormats::instance()
{
    if (!watching)
        watching = new ClipboardFormats;
    return *watching;
}

bool ClipboardFormats::waitsOnOwner(const QMimeData& data)
{
    if (!onXServer())
        return false;
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return (&data == clipboard->mimeData(QClipboard::Clipboard) && !clipboard->ownsClipboard())
        || (&data == clipboard->mimeData(QClipboard::Selection) && !clipboard->ownsSelection());
}

bool ClipboardFormats::mayOffer(const QMimeData& data, const QStringList& formats)
{
    if (!waitsOnOwner(data))
        return anyOf(formats, [&data](const QString& format) { return data.hasFormat(format); });
    if (&data != QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard))
        return true;
    const std::optional<QStringList>& told = instance().told_;
    return !told || anyOf(formats, [&told](const QString& format) { return told->contains(format); });
}

bool ClipboardFormats::clipboardMayOffer(const QStringList& formats)
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    return data && mayOffer(*data, formats);
}

void ClipboardFormats::changed(QClipboard::Mode mode)
{
    if (mode != QClipboard::Clipboard)
        return;
    told_.reset();
    // A request left unanswered takes its window away, which some owners
    // do not survive while they answer: the one asked answers first.
    if (asking_)
        changedSinceAsked_ = true;
    else
        ask();
}

void ClipboardFormats::askAgainIfChanged()
{
    if (std::exchange(changedSinceAsked_, false))
        ask();
}

void ClipboardFormats::ask()
{
    if (!onXServer() || QGuiApplication::clipboard()->ownsClipboard())
        return;
    asking_ = X11Selection::open("CLIPBOARD");
    if (!asking_)
        return;
    if (!asking_->owned()) {
        told_ = QStringList();
        asking_.reset();
        return;
    }
    asking_->askTargets(QDeadlineTimer(PasteChoice::Patience));
    answers_ = new QSocketNotifier(asking_->fileDescriptor(), QSocketNotifier::Read, this);
    connect(answers_, &QSocketNotifier::activated, this, &ClipboardFormats::answered);
    patience_.start();
}

void ClipboardFormats::answered()
{
    if (!asking_)
        return;
    if (const std::optional<QByteArrayList> targets = asking_->toldTargets()) {
        if (!changedSinceAsked_)
            told_ = X11ClipboardOffer::formatsOf(*targets);
        stopAsking();
        askAgainIfChanged();
    }
}

void ClipboardFormats::stopAsking()
{
    patience_.stop();
    if (answers_) {
        // It may be telling of this answer: it goes once that is done, and
        // hears nothing of the connection, which goes now.
        answers_->setEnabled(false);
        answers_->deleteLater();
        answers_ = nullptr;
    }
    asking_.reset();
}
