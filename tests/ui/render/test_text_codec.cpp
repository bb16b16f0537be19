// Text from the widgets reaches the core as code page 1252, one byte per
// character typed, and comes back unchanged.

#include <gtest/gtest.h>

#include "ui/render/text_codec.h"

using namespace zentora;

TEST(TextCodec, WidgetTextBecomesOneCp1252BytePerCharacter)
{
    struct Case {
        QString typed;
        std::string bytes;
    } cases[] = {
        {QStringLiteral("Jern(III)chlorid"), "Jern(III)chlorid"},
        {QStringLiteral("ÆØÅæøåÜü"), "\xC6\xD8\xC5\xE6\xF8\xE5\xDC\xFC"},
        {QStringLiteral("€"), "\x80"},
        // Not in the code page: a base letter or one '?', never dropped.
        {QStringLiteral("ő"), "o"},
        {QStringLiteral("a\u03B1b"), "a?b"},
        {QString::fromUtf8("x\xF0\x9F\x98\x80y"), "x?y"},  // outside the BMP: one character
        {QString(), ""},
    };
    for (const Case& k : cases) EXPECT_EQ(toCp1252(k.typed), k.bytes) << qPrintable(k.typed);
}

TEST(TextCodec, EveryCp1252ByteComesBackAsItWent)
{
    std::string all;
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(toCp1252(fromCp1252(all)), all);
    EXPECT_EQ(fromCp1252("Inds\xE6t"), QStringLiteral("Indsæt"));
}
