#include "PrintableText.h"

#include <gtest/gtest.h>

using namespace glyphor;

TEST(PrintableText, EscapesWhatCouldSteerATerminalAndBytesOfNoCharacter)
{
    const struct
    {
        QByteArray bytes;
        const char *shown;
    } cases[] = {
        {"plain name.fnt", "plain name.fnt"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},
        {"\x1b[2J\x07\n\t\\", "\\x1b[2J\\x07\\n\\x09\\\\"},
        {"\xe2\x80\xae", "\\u{202e}"},
        {"lat\xe9.fnt", "lat\\xe9.fnt"},     // Latin-1
        {"\xc3", "\\xc3"},                   // a character cut short
        {"\xc3\x28", "\\xc3("},              // a lead byte without its follower
        {"\xc0\xaf", "\\xc0\\xaf"},          // an overlong slash
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"}, // a surrogate half
        {"\xef\xbf\xbd", "\xef\xbf\xbd"},    // the replacement character itself
        {"\xff\xfe", "\\xff\\xfe"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(printableBytes(c.bytes).toStdString(), c.shown) << c.bytes.toStdString();
        if (QString::fromUtf8(c.bytes).toUtf8() == c.bytes) {
            EXPECT_EQ(printableText(QString::fromUtf8(c.bytes)).toStdString(), c.shown);
        }
    }
}
