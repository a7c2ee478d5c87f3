#include "CharMatrix.h"
#include "Version.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace glyphor;

namespace {

FontBuffer countingFont()
{
    FontBuffer ft{};
    for (size_t i = 0; i < ft.size(); ++i)
        ft[i] = quint8(i * 13 + 5);
    return ft;
}

} // namespace

TEST(CharDataOffset, MapsEveryIndexOntoItsDataCharacter)
{
    const std::pair<int, int> cases[] = {{0, 0},      {127, 1016}, {128, 0},    {255, 1016},
                                         {256, 1024}, {383, 2040}, {384, 1024}, {511, 2040},
                                         {130, 16},   {200, 576},  {300, 1376}, {456, 1600}};
    for (auto [index, offset] : cases)
        EXPECT_EQ(CharDataOffset(quint16(index)), offset) << "index " << index;
    for (int i = 0; i < 512; ++i)
        ASSERT_EQ(CharDataOffset(quint16(i)), (i / 256) * 1024 + (i % 128) * 8) << i;
}

TEST(Packing, UnpacksAndPacksBitsAndPixels)
{
    EXPECT_EQ(ByteToBits(0xA5), (std::array<quint8, 8>{1, 0, 1, 0, 0, 1, 0, 1}));
    EXPECT_EQ(ByteToPixels(0x1B), (std::array<quint8, 4>{0, 1, 2, 3}));
    EXPECT_EQ(PixelsToByte({3, 3, 3, 3}), 255);
    EXPECT_EQ(BitsToByte({}), 0);
    for (int b = 0; b < 256; ++b) {
        ASSERT_EQ(BitsToByte(ByteToBits(quint8(b))), b);
        ASSERT_EQ(PixelsToByte(ByteToPixels(quint8(b))), b);
    }
}

TEST(Packing, ElementsAreAddedSoAnOutOfRangeBitCarries)
{
    // 2 in element 7 weighs 2 x 1: it lands in bit 1, not bit 0.
    EXPECT_EQ(BitsToByte({0, 0, 0, 0, 0, 0, 0, 2}), 0x02);
    EXPECT_EQ(BitsToByte({2, 0, 0, 0, 0, 0, 0, 0}), 0x00); // 256 wraps
}

TEST(CharMatrix, InverseIndexReadsAndWritesItsDataCharacter)
{
    FontBuffer ft = countingFont();
    const TCharMatrix viaInverse = GetCharBits(ft, 130);
    EXPECT_EQ(viaInverse, GetCharBits(ft, 2));
    EXPECT_EQ(viaInverse.at(0, 0), ByteToBits(ft[16])[0]);

    FontBuffer a = ft, b = ft;
    TCharMatrix m;
    m.at(3, 4) = 1;
    SetCharBits(a, m, 130);
    SetCharBits(b, m, 2);
    EXPECT_EQ(a, b);
    for (size_t i = 0; i < ft.size(); ++i) {
        if (i < 16 || i >= 24) {
            ASSERT_EQ(a[i], ft[i]) << "byte " << i << " outside the character changed";
        }
    }
}

TEST(CharMatrix, SetThenGetRoundTripsInBothForms)
{
    FontBuffer ft = countingFont();
    TCharMatrix bits, pixels;
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y) {
            bits.at(x, y) = quint8((x * 3 + y) % 2);
            if (x < 4)
                pixels.at(x, y) = quint8((x + 2 * y) % 4);
        }
    SetCharBits(ft, bits, 300);
    EXPECT_EQ(GetCharBits(ft, 300), bits);
    SetCharPixels(ft, pixels, 511);
    const TCharMatrix back = GetCharPixels(ft, 511);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 8; ++y)
            ASSERT_EQ(back.at(x, y), pixels.at(x, y));
}

TEST(Version, ComesFromTheProjectVersion)
{
    const QString project = QStringLiteral(GLYPHOR_PROJECT_VERSION);
    EXPECT_EQ(GetVersionString(), project);
    QStringList parts;
    for (quint16 part : GetFileVersionParts())
        parts << QString::number(part);
    EXPECT_EQ(parts.join(u'.'), project);
}
