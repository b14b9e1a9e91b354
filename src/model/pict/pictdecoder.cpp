#include "model/pict/pictdecoder.h"

#include "model/pict/pictblit.h"
#include "model/pict/pictopcodeskipper.h"
#include "model/pict/pictpixmap.h"
#include "model/pict/pictquicktime.h"
#include "model/pict/pictrowreader.h"
#include "model/pict/picturebudget.h"

namespace {

constexpr quint16 OpEndPic = 0x00FF;
constexpr quint16 HeaderOp = 0x0C00;
constexpr quint16 CompressedQuickTime = 0x8200;
constexpr int HeaderOpBytes = 24;
constexpr qint16 ExtendedVersion2 = -2;

QString truncated()
{
    return QStringLiteral("The picture data ends before the end of the picture.");
}

} // namespace

PictDecoder::PictDecoder(const uchar* data, qsizetype size, const PictureBudget* budget)
    : m_in(data, size), m_budget(budget)
{
}

bool PictDecoder::fail(const QString& message, const QString& explanation)
{
    m_problem = ProblemReport{message, explanation};
    return false;
}

bool PictDecoder::refused(QString* error) const
{
    if (m_canvas->refused())
        *error = m_canvas->error();
    return false;
}

QImage PictDecoder::decode()
{
    if (!readHeader() || !readOpcodes())
        return {};
    // Only the bytes up to the end of the picture account for its pixels.
    if (m_budget && !m_budget->allows(qint64(m_canvas->width()) * m_canvas->height(), consumed())) {
        fail(PictureBudget::refusal());
        return {};
    }
    QImage image = m_canvas->takeImage();
    if (image.isNull())
        fail(PictCanvas::outOfMemory());
    return image;
}

bool PictDecoder::readHeader()
{
    m_in.skip(2); // picSize: only the low 16 bits of the length
    const PictRect frame = m_in.rect();
    const uchar* version = m_in.take(2);
    if (version && version[0] == 0x11 && version[1] == 0x01) {
        m_version = 1;
    } else if (version && version[0] == 0x00 && version[1] == 0x11) {
        const uchar* number = m_in.take(2);
        if (number && number[0] == 0x02 && number[1] == 0xFF)
            m_version = 2;
    }
    if (m_version == 0)
        return fail(m_in.failed() ? truncated() : QStringLiteral("The data is not a PICT picture."));
    m_recognised = true;

    if (frame.isEmpty())
        return fail(QStringLiteral("The picture's frame is empty."));
    if (PictureBudget::isTooLarge(frame.width(), frame.height()))
        return fail(PictureBudget::tooLarge(frame.width(), frame.height()), PictureBudget::largestPicture());
    // The data that follows may still account for the picture; whether the
    // picture needs it shows at its end.
    const qsizetype dataBytes = m_in.position() + m_in.remaining();
    if (m_budget && !m_budget->allows(qint64(frame.width()) * frame.height(), dataBytes))
        return fail(PictureBudget::refusal());
    m_canvas.emplace(frame, dataBytes, m_budget ? m_budget->workLeft() : PictureBudget::TotalWork);
    m_drawing.emplace(*m_canvas, m_standIn);
    return true;
}

bool PictDecoder::readOpcodes()
{
    for (;;) {
        if (m_version == 2 && (m_in.position() & 1))
            m_in.skip(1);
        const quint16 opcode = m_version == 2 ? m_in.u16() : m_in.u8();
        if (m_in.failed())
            return fail(truncated());
        if (opcode == OpEndPic)
            return true;
        QString message;
        if (!readOpcode(opcode, &message) || m_in.failed())
            return fail(message.isEmpty() ? truncated() : message);
    }
}

bool PictDecoder::readOpcode(quint16 opcode, QString* error)
{
    switch (opcode) {
    case 0x0090: // BitsRect
    case 0x0091: // BitsRgn
    case 0x0098: // PackBitsRect
    case 0x0099: // PackBitsRgn
    case 0x009A: // DirectBitsRect
    case 0x009B: // DirectBitsRgn
        return drawBits(opcode, error);
    case HeaderOp:
        readHeaderOp();
        return true;
    case CompressedQuickTime: {
        PictRect placed;
        if (!PictQuickTime::draw(m_in, *m_canvas, error, &placed))
            return false;
        m_standIn.imageAt(m_canvas->pixels(placed));
        return true;
    }
    default:
        break;
    }
    if (PictDrawing::reads(opcode))
        return m_drawing->read(opcode, m_in, error);
    return PictOpcodeSkipper::skip(m_in, opcode, error);
}

void PictDecoder::readHeaderOp()
{
    const qsizetype start = m_in.position();
    if (m_in.s16() == ExtendedVersion2) {
        m_in.skip(2 + 4 + 4); // reserved, hRes, vRes
        m_canvas->setCoordinateSpace(m_in.rect());
    }
    m_in.skip(HeaderOpBytes - (m_in.position() - start));
}

bool PictDecoder::drawBits(quint16 opcode, QString* error)
{
    const bool direct = opcode >= 0x009A;
    const bool packable = opcode >= 0x0098;
    const bool withRegion = opcode & 1;

    PictPixMap map;
    map.read(m_in, direct);
    const PictRect source = m_in.rect();
    const PictRect destination = m_in.rect();
    m_in.skip(2); // transfer mode: every bitmap is copied
    if (withRegion && !PictOpcodeSkipper::skipRegion(m_in, error))
        return false;
    // Its row buffers count as a row read.
    if (m_in.failed() || !m_canvas->read(std::max(map.bounds.width(), 0)))
        return refused(error);
    PictRowReader rows(map, packable);
    if (!rows.prepare(error))
        return false;

    // A bitmap that stands in for a QuickTime image is read, not drawn.
    const QRect area = m_canvas->pixels(destination) & QRect(0, 0, m_canvas->width(), m_canvas->height());
    const bool standIn = !area.isEmpty() && m_standIn.covers(area);
    PictBlit blit(*m_canvas, map.bounds, source, standIn ? PictRect {} : destination);
    if (m_canvas->refused())
        return refused(error);
    // Rows that land nowhere are passed over unpacked, each counted as a
    // pixel read (its data may be empty); the others are counted as read,
    // whatever part of them is drawn.
    for (int y = map.bounds.top; y < map.bounds.bottom; ++y) {
        if (!blit.draws(y)) {
            if (!m_canvas->read(1))
                return refused(error);
            if (!rows.skipRow(m_in))
                return false;
            continue;
        }
        if (!m_canvas->read(map.bounds.width()) || !rows.readRow(m_in, error) || !blit.row(y, rows.pixels())) {
            if (error->isEmpty() && m_canvas->refused())
                *error = m_canvas->error();
            return false;
        }
    }
    return true;
}
