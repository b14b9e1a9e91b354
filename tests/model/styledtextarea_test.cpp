/*
 * Draws text through a real StyledTextArea and reads the pixels back, then pastes HTML from the
 * clipboard and checks that no named file is opened. The drawing tests compare two images from one
 * helper that differ in a single style flag, so the plain image supplies the reference box and
 * colours. The paste test shares the application's clipboard and clears it at its end.
 */
#include "framework/controls/styledtextarea.h"
#include "model/project/styledtextdocument.h"
#include "styledtextsamples.h"
#include "support/ink.h"
#include "support/watchedfifo.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// A 200 x 120 area showing one run of text in the style, white paper.
QImage drawn(const QString& text, const StyledTextStyle& style)
{
    // A frame or a scroll bar would be in the grab too and would be measured along with the
    // letters.
    StyledTextArea area;
    area.setFrameStyle(QFrame::NoFrame);
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area.resize(200, 120);
    QPalette paper = area.palette();
    paper.setColor(QPalette::Base, Qt::white);
    area.setPalette(paper);
    StyledTextDocument::toDocument(StyledText::fromPlainText(text, style), *area.document());
    // Format_RGB32 reads back opaque, so pixels compare directly with qRgb() values.
    return area.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

StyledTextStyle block(int size)
{
    StyledTextStyle style = StyledTextSamples::style("Geneva", size);
    style.color = QColor(0, 0, 255);
    return style;
}

// The full block is solid, so the centre of its box is sure to be letter and its edges are
// straight.
const QString fullBlock = QString(QChar(0x2588));

} // namespace

TEST(StyledTextArea, OutlinedLettersAreDrawnHollow)
{
    StyledTextStyle outlined = block(60);
    outlined.outline = true;
    const QImage solid = drawn(fullBlock, block(60));
    const QImage hollow = drawn(fullBlock, outlined);
    const QRect box = ink(solid);
    ASSERT_GT(box.width(), 20);
    // Growing the hollow box by one pixel allows its outline to fall just inside the solid edge.
    EXPECT_EQ(ink(hollow).adjusted(-1, -1, 1, 1).contains(box), true);
    const QPoint middle = box.center();
    EXPECT_EQ(qBlue(solid.pixel(middle)), 255);
    EXPECT_LT(qRed(solid.pixel(middle)), 64);
    EXPECT_EQ(hollow.pixel(middle), qRgb(255, 255, 255)); // no fill
    // Rounding may put the left edge in the first or second column of the box.
    EXPECT_EQ(hollow.pixel(box.left(), middle.y()) != qRgb(255, 255, 255)
                  || hollow.pixel(box.left() + 1, middle.y()) != qRgb(255, 255, 255),
              true); // the edge is drawn
}

TEST(StyledTextArea, ShadowedLettersHaveALighterCopyBelowRight)
{
    StyledTextStyle shadowed = block(40);
    shadowed.shadow = true;
    const QImage plain = drawn(fullBlock, block(40));
    const QImage withShadow = drawn(fullBlock, shadowed);
    const QRect box = ink(plain);
    ASSERT_GT(box.width(), 10);
    const int offset = StyledTextArea::ShadowOffset;
    const QRect both = ink(withShadow);
    EXPECT_EQ(both.topLeft(), box.topLeft());
    // One pixel less than the offset is accepted, for rounding.
    EXPECT_GE(both.right(), box.right() + offset - 1);
    EXPECT_GE(both.bottom(), box.bottom() + offset - 1);
    // The copy shows where the letter does not: lighter than the letter.
    const QRgb shadow = withShadow.pixel(box.right() + 1, box.center().y());
    EXPECT_NE(shadow, qRgb(255, 255, 255));
    // Blue letters have almost no red, so more red means nearer to white.
    EXPECT_GT(qRed(shadow), qRed(plain.pixel(box.center())));
    // The letter itself is unchanged.
    EXPECT_EQ(withShadow.pixel(box.center()), plain.pixel(box.center()));
}

// Rich text pasted into any styled area (the game's text field during INPUT
// too) never opens the style sheet or the picture it names.
TEST(StyledTextArea, RichTextPastedInLoadsNothingItNames)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    WatchedFifo sheet(dir.filePath(QStringLiteral("sheet.css")), "span { color: #ff0000 }");
    WatchedFifo picture(dir.filePath(QStringLiteral("picture.png")), "no picture");
    ASSERT_TRUE(sheet.made() && picture.made());
    // The clipboard takes ownership in setMimeData(), so the test must not delete this.
    auto* data = new QMimeData;
    data->setHtml(QStringLiteral("<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"%1\"></head>"
                                 "<body><span>text</span><img src=\"%2\"></body></html>")
                      .arg(QUrl::fromLocalFile(dir.filePath(QStringLiteral("sheet.css"))).toString(),
                           QUrl::fromLocalFile(dir.filePath(QStringLiteral("picture.png"))).toString()));
    QGuiApplication::clipboard()->setMimeData(data);

    StyledTextArea area;
    area.resize(200, 120);
    area.paste();
    // Painting forces the layout, a moment when a picture could be fetched.
    area.grab();
    // An image may leave a placeholder character in the text.
    EXPECT_EQ(area.toPlainText().remove(QChar::ObjectReplacementCharacter), QStringLiteral("text"));
    EXPECT_FALSE(sheet.opened());
    EXPECT_FALSE(picture.opened());
    QGuiApplication::clipboard()->clear();
}
