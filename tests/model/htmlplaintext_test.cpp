#include "model/html/htmlplaintext.h"

#include <gtest/gtest.h>

TEST(HtmlPlainText, KeepsTheTextAsABrowserShowsIt)
{
    const std::pair<const char*, const char*> cases[] = {
        {"<p>One  <b>two</b>\n three</p><p>four</p>", "One two three\nfour"},
        {"<style>p { color: red }</style><script>x < y</script><title>T</title><!-- <p>c</p> -->text", "text"},
        {"a&amp;b &lt;c&gt; &#65;&#x42;&nbsp;&copy; &#0; &bogus", "a&b <c> AB\u00a0&copy; \ufffd &bogus"},
        {"a<br>b<br><br>c", "a\nb\n\nc"},
        {"<pre>  x\n\ty </pre>z", "  x\n\ty\nz"},
        {"<ul><li>one</li><li>two<ol><li>three</li></ol></li></ul>", "one\ntwo\nthree"},
        {"<table><tr><td><p>A1</p></td><td>B1</td></tr><tr><td></td><td>B2</td><td></td></tr></table>after",
         "A1\tB1\n\tB2\t\nafter"},
        {"a < b <c d=\"", "a < b"},
    };
    for (const auto& [html, expected] : cases) {
        SCOPED_TRACE(html);
        EXPECT_EQ(HtmlPlainText::text(QString::fromUtf8(html)).toStdString(), expected);
    }
}
