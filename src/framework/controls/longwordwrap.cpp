#include "framework/controls/longwordwrap.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <functional>
#include <memory>

namespace {

// The charge of one block's long words, kept in the block: it leaves the
// document's total when the block changes or goes.
class BlockCharge : public QTextBlockUserData {
public:
    BlockCharge(std::shared_ptr<qint64> total, qint64 charge) : total_(std::move(total)), charge_(charge)
    {
        *total_ += charge_;
    }
    ~BlockCharge() override { *total_ -= charge_; }

private:
    std::shared_ptr<qint64> total_;
    qint64 charge_;
};

qint64 chargeOf(const QString& text)
{
    qint64 charge = 0;
    qint64 run = 0;
    const auto endRun = [&] {
        if (run > LongWordWrap::LongWord)
            charge += run * run;
        run = 0;
    };
    for (const QChar c : text) {
        if (c.isSpace())
            endRun();
        else
            ++run;
    }
    endRun();
    return charge;
}

void follow(QTextDocument* document, QObject* area, const std::function<void(QTextOption::WrapMode)>& setWrapMode)
{
    const auto total = std::make_shared<qint64>(0);
    // Runs before the document lays out the change. Only the blocks the change
    // touches are counted again; a block removed takes its charge with it.
    const auto changed = [document, total, setWrapMode](int from, int, int added) {
        for (QTextBlock block = document->findBlock(from); block.isValid() && block.position() <= from + added;
             block = block.next()) {
            const qint64 charge = chargeOf(block.text());
            block.setUserData(charge > 0 ? new BlockCharge(total, charge) : nullptr);
        }
        setWrapMode(*total > LongWordWrap::Budget ? QTextOption::WrapAnywhere
                                                  : QTextOption::WrapAtWordBoundaryOrAnywhere);
    };
    QObject::connect(document, &QTextDocument::contentsChange, area, changed);
}

} // namespace

void LongWordWrap::keep(QTextEdit& area)
{
    follow(area.document(), &area, [&area](QTextOption::WrapMode mode) { area.setWordWrapMode(mode); });
}

void LongWordWrap::keep(QPlainTextEdit& area)
{
    follow(area.document(), &area, [&area](QTextOption::WrapMode mode) { area.setWordWrapMode(mode); });
}
