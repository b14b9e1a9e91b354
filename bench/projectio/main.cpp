// Times saving and opening a large project through the editor's own paths
// (the shell's open and save commands: validation, ProjectWriter, the file,
// ProjectReader, the card editor window) against
// zlib at level 6 compressing and decompressing the same pixels, and prints
// the milliseconds of each and the ratio of our save + open to zlib's.

#include "editor/document/editorsettings.h"
#include "framework/files/folderitem.h"
#include "model/project/project.h"
#include "model/project/projectdocument.h"
#include "model/rtf/rtfwriter.h"
#include "model/text/styledtext.h"
#include "shell/projectcommands.h"

#include <QApplication>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

constexpr int DefaultCards = 200;
constexpr int Width = 1024;
constexpr int Height = 768;
constexpr int Repeats = 3;

using Clock = std::chrono::steady_clock;

double milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// Smooth gradients with sensor-like noise: almost no runs for PackBits.
QImage photoLike(int seed)
{
    QImage image(Width, Height, QImage::Format_ARGB32);
    std::mt19937 noise{uint32_t(seed)};
    for (int y = 0; y < Height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < Width; ++x) {
            const int n = int(noise() % 13) - 6;
            const int r = x * 200 / Width + 20 + n;
            const int g = y * 180 / Height + 40 + n / 2;
            const int b = ((x + y) * 150 / (Width + Height) + seed * 7) % 200 + 30 - n;
            line[x] = qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
        }
    }
    return image;
}

// A flat background with flat-coloured shapes, like a drawing.
QImage flatColour(int seed)
{
    QImage image(Width, Height, QImage::Format_ARGB32);
    std::mt19937 random{uint32_t(seed)};
    image.fill(QColor(int(random() % 256), int(random() % 256), int(random() % 256)));
    QPainter painter(&image);
    for (int shape = 0; shape < 12; ++shape) {
        const QColor colour = QColor(int(random() % 256), int(random() % 256), int(random() % 256));
        const QRect area(int(random() % Width), int(random() % Height), 40 + int(random() % 400),
                         40 + int(random() % 300));
        if (shape % 2)
            painter.fillRect(area, colour);
        else {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
            painter.drawEllipse(area);
        }
    }
    return image;
}

QByteArray cardText(int card)
{
    StyledText text;
    StyledTextStyle plain;
    StyledTextStyle bold = plain;
    bold.bold = true;
    text.appendText(QStringLiteral("Room %1").arg(card), bold);
    text.appendParagraph();
    for (int sentence = 0; sentence < 6; ++sentence)
        text.appendText(QStringLiteral("The corridor turns left past a door marked %1; a draught comes from "
                                       "somewhere below, and the lamp flickers. ")
                            .arg(card * 10 + sentence),
                        plain);
    return RtfWriter::write(text);
}

// A fresh project each time, so that every save encodes its pictures anew.
ProjectPtr makeProject(const std::vector<QImage>& pictures, const std::vector<QByteArray>& texts,
                       const QString& path)
{
    auto project = std::make_shared<Project>();
    project->Settings.CreatorCode = QStringLiteral("QVqv");
    project->Settings.numcards = int(pictures.size());
    project->Settings.begincard = 1;
    for (size_t i = 0; i < pictures.size(); ++i) {
        auto card = std::make_shared<QVCard>();
        card->NumButtons = 2;
        card->BGColor = QColor(255, 255, 255);
        card->Picture = Picture::fromImage(pictures[i]);
        card->RTFText = texts[i];
        card->Scripts[0] = "PRINT \"Entering room " + QByteArray::number(qulonglong(i + 1)) + "\"";
        project->Cards.append(card);
    }
    project->MyDocument = FolderItem(path);
    return project;
}

struct ZlibTimes {
    double compress = 0;
    double decompress = 0;
};

// Level 6 over each picture's pixels, as held in memory.
bool zlibRound(const std::vector<QImage>& pictures, ZlibTimes& times)
{
    std::vector<QByteArray> packed;
    packed.reserve(pictures.size());
    auto start = Clock::now();
    for (const QImage& image : pictures) {
        uLongf size = compressBound(uLong(image.sizeInBytes()));
        QByteArray out(qsizetype(size), Qt::Uninitialized);
        if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, image.constBits(), uLong(image.sizeInBytes()),
                      6) != Z_OK)
            return false;
        out.truncate(qsizetype(size));
        packed.push_back(std::move(out));
    }
    times.compress = milliseconds(Clock::now() - start);

    std::vector<QImage> unpacked;
    unpacked.reserve(pictures.size());
    start = Clock::now();
    for (const QByteArray& bytes : packed) {
        QImage image(Width, Height, QImage::Format_ARGB32);
        uLongf size = uLongf(image.sizeInBytes());
        if (uncompress(image.bits(), &size, reinterpret_cast<const Bytef*>(bytes.constData()), uLong(bytes.size()))
            != Z_OK)
            return false;
        unpacked.push_back(std::move(image));
    }
    times.decompress = milliseconds(Clock::now() - start);
    return unpacked == pictures;
}

} // namespace

// Usage: bench_projectio [cards]; fewer cards suit a profiler.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int cards = argc > 1 ? std::max(1, std::atoi(argv[1])) : DefaultCards;

    std::vector<QImage> pictures;
    std::vector<QByteArray> texts;
    for (int i = 0; i < cards; ++i) {
        pictures.push_back(i % 2 ? flatColour(i) : photoLike(i));
        texts.push_back(cardText(i + 1));
    }

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Large.qvproj"));
    ProjectDocument document;
    EditorSettings settings;
    ProjectCommands commands(document, settings);
    double saveBest = 1e12;
    double openBest = 1e12;
    for (int r = 0; r < Repeats; ++r) {
        commands.closeWithoutAsking();
        document.setProject(makeProject(pictures, texts, path));
        auto start = Clock::now();
        if (!commands.save()) {
            std::fprintf(stderr, "The project was not saved.\n");
            return 1;
        }
        saveBest = std::min(saveBest, milliseconds(Clock::now() - start));

        commands.closeWithoutAsking();
        start = Clock::now();
        if (!commands.open(FolderItem(path))) {
            std::fprintf(stderr, "The project did not open.\n");
            return 1;
        }
        openBest = std::min(openBest, milliseconds(Clock::now() - start));
        const ProjectPtr opened = document.project();
        if (opened->Cards.count() != cards || opened->Cards[1]->Picture->image() != pictures[0]
            || opened->Cards[cards]->Picture->image() != pictures[size_t(cards - 1)]) {
            std::fprintf(stderr, "The opened project differs from the saved one.\n");
            return 1;
        }
    }

    ZlibTimes zlibBest{1e12, 1e12};
    for (int r = 0; r < Repeats; ++r) {
        ZlibTimes times;
        if (!zlibRound(pictures, times)) {
            std::fprintf(stderr, "zlib failed.\n");
            return 1;
        }
        zlibBest.compress = std::min(zlibBest.compress, times.compress);
        zlibBest.decompress = std::min(zlibBest.decompress, times.decompress);
    }

    std::printf("cards=%d picture=%dx%d file_mb=%.1f\n", cards, Width, Height,
                double(QFileInfo(path).size()) / (1024.0 * 1024.0));
    std::printf("save_ms=%.0f\n", saveBest);
    std::printf("open_ms=%.0f\n", openBest);
    std::printf("zlib_compress_ms=%.0f\n", zlibBest.compress);
    std::printf("zlib_decompress_ms=%.0f\n", zlibBest.decompress);
    std::printf("projectio_vs_zlib=%.2f\n", (saveBest + openBest) / (zlibBest.compress + zlibBest.decompress));
    return 0;
}
