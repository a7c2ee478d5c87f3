/*
 * Checks how a character index finds its eight bytes in the 2048-byte font buffer, how bytes
 * unpack into bits or pixels and pack again, and that the version text agrees with its numeric
 * parts. Indices 128 to 255 and 384 to 511 share the bytes of the index 128 lower, so the matrix
 * tests can write through one index and compare with the other.
 */
#include "CharMatrix.h"
#include "Version.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace glyphor;

namespace {

// 13 is odd, so the values within a run of 256 bytes all differ and a read from a nearby wrong
// offset shows up; after 256 bytes the pattern repeats.
FontBuffer countingFont()
{
    FontBuffer fonts{};
    for (size_t i = 0; i < fonts.size(); ++i)
        fonts[i] = quint8(i * 13 + 5);
    return fonts;
}

} // namespace

TEST(characterOffset, MapsEveryIndexOntoItsDataCharacter)
{
    const std::pair<int, int> cases[] = {{0, 0},      {127, 1016}, {128, 0},    {255, 1016},
                                         {256, 1024}, {383, 2040}, {384, 1024}, {511, 2040},
                                         {130, 16},   {200, 576},  {300, 1376}, {456, 1600}};
    for (auto [index, offset] : cases)
        EXPECT_EQ(characterOffset(quint16(index)), offset) << "index " << index;
    // Index 300 gives 300 / 256 = 1, so 1024, plus (300 % 128) * 8 = 352, together 1376.
    for (int i = 0; i < 512; ++i)
        ASSERT_EQ(characterOffset(quint16(i)), (i / 256) * 1024 + (i % 128) * 8) << i;
}

TEST(Packing, UnpacksAndPacksBitsAndPixels)
{
    EXPECT_EQ(byteToBits(0xA5), (std::array<quint8, 8>{1, 0, 1, 0, 0, 1, 0, 1}));
    EXPECT_EQ(byteToPixels(0x1B), (std::array<quint8, 4>{0, 1, 2, 3}));
    EXPECT_EQ(pixelsToByte({3, 3, 3, 3}), 255);
    EXPECT_EQ(bitsToByte({}), 0);
    for (int b = 0; b < 256; ++b) {
        ASSERT_EQ(bitsToByte(byteToBits(quint8(b))), b);
        ASSERT_EQ(pixelsToByte(byteToPixels(quint8(b))), b);
    }
}

TEST(Packing, ElementsAreAddedSoAnOutOfRangeBitCarries)
{
    // 2 in element 7 weighs 2 x 1: it lands in bit 1, not bit 0.
    EXPECT_EQ(bitsToByte({0, 0, 0, 0, 0, 0, 0, 2}), 0x02);
    EXPECT_EQ(bitsToByte({2, 0, 0, 0, 0, 0, 0, 0}), 0x00); // 256 wraps
}

TEST(CharMatrix, InverseIndexReadsAndWritesItsDataCharacter)
{
    FontBuffer fonts = countingFont();
    // 130 % 128 is 2, so both indices read from byte 16, and the bits come back as stored, not
    // inverted.
    const CharacterPixels viaInverse = characterBits(fonts, 130);
    EXPECT_EQ(viaInverse, characterBits(fonts, 2));
    EXPECT_EQ(viaInverse.at(0, 0), byteToBits(fonts[16])[0]);

    FontBuffer a = fonts, b = fonts;
    CharacterPixels m;
    m.at(3, 4) = 1;
    setCharacterBits(a, m, 130);
    setCharacterBits(b, m, 2);
    EXPECT_EQ(a, b);
    for (size_t i = 0; i < fonts.size(); ++i) {
        if (i < 16 || i >= 24) {
            ASSERT_EQ(a[i], fonts[i]) << "byte " << i << " outside the character changed";
        }
    }
}

TEST(CharMatrix, SetThenGetRoundTripsInBothForms)
{
    FontBuffer fonts = countingFont();
    CharacterPixels bits, pixels;
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y) {
            bits.at(x, y) = quint8((x * 3 + y) % 2);
            // A four-colour row is four pixels of two bits, so columns 4 to 7 stay unset and are
            // left out of the comparison below.
            if (x < 4)
                pixels.at(x, y) = quint8((x + 2 * y) % 4);
        }
    setCharacterBits(fonts, bits, 300);
    EXPECT_EQ(characterBits(fonts, 300), bits);
    setCharacterPixels(fonts, pixels, 511);
    const CharacterPixels back = characterPixels(fonts, 511);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 8; ++y)
            ASSERT_EQ(back.at(x, y), pixels.at(x, y));
}

TEST(Version, ComesFromTheProjectVersion)
{
    const QString project = QStringLiteral(GLYPHOR_PROJECT_VERSION);
    EXPECT_EQ(versionString(), project);
    QStringList parts;
    for (quint16 part : versionParts())
        parts << QString::number(part);
    EXPECT_EQ(parts.join(u'.'), project);
}
