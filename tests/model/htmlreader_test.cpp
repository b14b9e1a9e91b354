#include "model/html/htmlreadertags.h"
#include "model/html/htmlreadertree.h"
#include "model/html/htmlstylerules.h"

#include <gtest/gtest.h>

namespace {

// The tags as "kind name attributes/characters", a closed start tag marked
// "/", and the characters of a style attribute.
std::string tagsOf(const QString& html)
{
    std::string out;
    HtmlReaderTags tags(html);
    while (const std::optional<HtmlReaderTag> tag = tags.next()) {
        if (!out.empty())
            out += ' ';
        if (tag->kind == HtmlReaderTag::Comment) {
            out += '!';
            continue;
        }
        out += (tag->kind == HtmlReaderTag::End ? "/" : "") + tag->name.toStdString();
        if (tag->kind == HtmlReaderTag::Start)
            out += ':' + std::to_string(tag->attributes) + '/' + std::to_string(tag->characters) + (tag->closed ? "/" : "");
        if (tag->styleCharacters > 0)
            out += " style " + std::to_string(tag->styleCharacters);
    }
    return out;
}

// The places of the nodes of HTML, each as "name depth".
std::string placesOf(const QString& html)
{
    std::string out;
    HtmlReaderTree tree([&out](const QString& name, const HtmlReaderTree::Place& place) {
        out += (out.empty() ? "" : " ") + name.toStdString() + ' ' + std::to_string(place.depth);
        return 0;
    });
    HtmlReaderTags tags(html);
    while (const std::optional<HtmlReaderTag> tag = tags.next()) {
        if (tag->kind == HtmlReaderTag::Start)
            tree.start(*tag);
        else if (tag->kind == HtmlReaderTag::End)
            tree.end(*tag);
    }
    return out;
}

}  // namespace

// Every '<' starts a tag, inside style and title too; names may follow
// spaces and start with anything; only attributes with a value count.
TEST(HtmlReaderTags, ReadsTagsAsTheRichTextReaderDoes)
{
    const std::pair<const char*, const char*> cases[] = {
        {"<p>a</p>", "p:0/0 /p"},
        {"< B x=1>< /b >", "b:1/1 /b"},
        {"<1>x<>", "1:0/0 :0/0"},
        {"<a href=\"x y\" id=z title='' b>", "a:3/5"},
        {"<a x='it\\'s'>", "a:1/5"},
        {"<br/><img src=a/b>", "br:0/0/ img:1/3"},
        {"<a <b>c", "a:0/0"},
        {"<!-- <p> --><!doctype html><style>p{}<b>q</b></style>", "! ! style:0/0 b:0/0 /b /style"},
        {"<title><span>t</span></title>", "title:0/0 span:0/0 /span /title"},
        {"<a x=\"open", "a:1/4"},
        {"<span STYLE=\"color: red\" class=x>", "span:2/11 style 10"},
    };
    for (const auto& [html, expected] : cases) {
        SCOPED_TRACE(html);
        EXPECT_EQ(tagsOf(QString::fromUtf8(html)), expected);
    }
}

// What a browser ends, the reader may keep open, and the reverse.
TEST(HtmlReaderTree, NestsAsTheRichTextReaderDoes)
{
    const std::pair<const char*, const char*> cases[] = {
        {"<div><p>a</p><p>b</div>", "div 1 p 2 p 2"},
        {"<option>a<option>b<input>c", "option 1 option 2 input 3"},
        {"<ul><li>a<li><b>b</b><li>c", "ul 1 li 2 li 2 b 3 li 2"},
        {"<ul><li><b>a<li>b", "ul 1 li 2 b 3 li 4"},
        {"<p><b>a<p>b<br>c", "p 1 b 2 p 1 br 2"},
        {"<span>a<td>b<td>c", "span 1 table 2 tr 3 td 4 td 4"},
        {"<table><tr><td>a<tr><td>b", "table 1 tr 2 td 3 tr 2 td 3"},
        {"<dl><dt><b>a<dd>b", "dl 1 dt 2 b 3 dd 2"},
        {"<div><b>a</div>b<i>c", "div 1 b 2 i 1"},
        {"<b/>a<i>b<>c<u>d", "b 1 i 1  2 u 2"},
    };
    for (const auto& [html, expected] : cases) {
        SCOPED_TRACE(html);
        EXPECT_EQ(placesOf(QString::fromUtf8(html)), expected);
    }
}

// Each node keeps what lies above it and before it among its siblings:
// the reader looks through both when it tries selectors on the node.
TEST(HtmlReaderTree, KeepsWhatLiesAboveAndBeforeEachNode)
{
    HtmlReaderTree::Place last;
    qint64 styled = 0;
    HtmlReaderTree tree([&](const QString&, const HtmlReaderTree::Place& place) {
        last = place;
        return ++styled;
    });
    qint64 pathStyling = 0;
    const QString html = QStringLiteral("<div class=\"ab\"><p x=1>a</p><p>b</p><p y=\"cde\"><b>c");
    HtmlReaderTags tags(html);
    while (const std::optional<HtmlReaderTag> tag = tags.next()) {
        if (tag->kind == HtmlReaderTag::Start)
            pathStyling = tree.start(*tag).styling;
        else if (tag->kind == HtmlReaderTag::End)
            tree.end(*tag);
    }
    // The b: under the third p (two siblings before it, of one attribute
    // of one character), under the div; styled as the fifth node, its path
    // the div, the third p and itself.
    EXPECT_EQ(last.depth, 3);
    EXPECT_EQ(last.attributes, 0);
    EXPECT_EQ(last.aboveAttributes, 2);
    EXPECT_EQ(last.aboveCharacters, 5);
    EXPECT_EQ(last.siblings, 2);
    EXPECT_EQ(last.siblingWalks, 3);
    EXPECT_EQ(last.siblingAttributes, 1);
    EXPECT_EQ(last.siblingCharacters, 1);
    EXPECT_EQ(pathStyling, 1 + 4 + 5);
}

namespace {

HtmlStyleRules::Counts countsOf(const char* html, const char* name, const HtmlReaderTree::Place& place)
{
    return HtmlStyleRules(QString::fromUtf8(html)).counts(QString::fromLatin1(name), place);
}

std::string described(const HtmlStyleRules::Counts& counts)
{
    return "tries " + std::to_string(counts.tries) + ", steps " + std::to_string(counts.steps) + ", attributes "
        + std::to_string(counts.attributes) + ", characters " + std::to_string(counts.characters) + ", searched "
        + std::to_string(counts.searched) + ", siblings " + std::to_string(counts.siblings) + ", terms "
        + std::to_string(counts.terms) + ", media " + std::to_string(counts.mediaBlocks);
}

}  // namespace

// The sheets as the reader reads them: its text up to the first tag inside,
// parsed again at each end tag; rules tried by the name their last part
// gives, those for the screen on every element.
TEST(HtmlStyleRules, CountsTheSheetsTheReaderParses)
{
    HtmlReaderTree::Place span;
    span.depth = 2;
    span.attributes = 1;
    span.characters = 4;
    const std::pair<const char*, const char*> cases[] = {
        {"<p>no sheet</p>", "tries 0, steps 0, attributes 0, characters 0, searched 0, siblings 0, terms 0, media 0"},
        {"<style>p { color: red } span { color: red; font: 9pt Geneva }</style>",
         "tries 1, steps 1, attributes 0, characters 0, searched 0, siblings 0, terms 8, media 0"},
        {"<style>p { color: red }</x></x></style>",
         "tries 0, steps 0, attributes 0, characters 0, searched 0, siblings 0, terms 0, media 0"},
        {"<style>* { color: red }</x></x></style>",
         "tries 3, steps 3, attributes 0, characters 0, searched 0, siblings 0, terms 9, media 0"},
        {"<style>* {}<b></b></style><title><style>*{}</style></title><!-- <style>*{}</style> -->",
         "tries 1, steps 1, attributes 0, characters 0, searched 0, siblings 0, terms 1, media 0"},
        {"<style>.a, [t~=x] {} div > .b {}</style>",
         "tries 3, steps 4, attributes 3, characters 12, searched 2, siblings 0, terms 3, media 0"},
        {"<style>[t*=\"xyz\"] {} span:not(.c) {}</style>",
         "tries 2, steps 2, attributes 1, characters 4, searched 18, siblings 0, terms 2, media 0"},
        {"<style>@media print { * {} } @media screen { p {} } @import \"x\"; p ~ span {} p + p + span {}</style>",
         "tries 3, steps 5, attributes 0, characters 0, searched 0, siblings 0, terms 3, media 2"},
        {"<style>/* { */ * { content: \"}\" } @font-face { font-family: x }</style>",
         "tries 1, steps 1, attributes 0, characters 0, searched 0, siblings 0, terms 3, media 0"},
    };
    for (const auto& [html, expected] : cases) {
        SCOPED_TRACE(html);
        EXPECT_EQ(described(countsOf(html, "span", span)), expected);
    }
}

// Trying a selector that walks the earlier siblings looks through the
// parent's children at each step; the reader parses the sheet's text each
// time it parses it.
TEST(HtmlStyleRules, CountsSiblingWalksAndEachParse)
{
    HtmlReaderTree::Place place;
    place.depth = 2;
    place.siblings = 10;
    place.siblingWalks = 55;
    place.siblingAttributes = 3;
    place.siblingCharacters = 7;
    const HtmlStyleRules rules(QStringLiteral("<style>.x ~ span {} .y + span {}</a></style>"));
    const HtmlStyleRules::Counts counts = rules.counts(QStringLiteral("span"), place);
    EXPECT_EQ(counts.siblings, 2 * (55 + 10));
    EXPECT_EQ(counts.attributes, 2 * 2 * 3);
    EXPECT_EQ(counts.characters, 2 * 2 * 7);
    EXPECT_EQ(rules.parsedCharacters(), 2 * 25);
}
