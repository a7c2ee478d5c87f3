#include "ViewReader.h"

#include <gtest/gtest.h>

using namespace glyphor;

// Load View, the start and the tool all hand a file to the reader its name chooses.
TEST(ViewReader, TheNameChoosesTheReader)
{
    struct Case
    {
        const char *name;
        ViewReader reader;
        bool loadView; // taken by Load View rather than a font load
    };
    const Case cases[] = {
        {"a/v.atrview", ViewReader::ViewFile, true},
        {"V.ATRVIEW", ViewReader::ViewFile, true},
        {"s.dat", ViewReader::RawScreenData, true},
        {"old.vf2", ViewReader::BinaryView, true},
        {"old.VFN", ViewReader::BinaryView, true},
        {"screen.png", ViewReader::ScreenPicture, true},
        {"screen.JPEG", ViewReader::ScreenPicture, true},
        {"screen.gif", ViewReader::ScreenPicture, true},
        {"screen.bmp", ViewReader::ScreenPicture, true},
        {"f.fnt", ViewReader::BinaryView, false},
        {"d.fn2", ViewReader::BinaryView, false},
        {"noextension", ViewReader::BinaryView, false},
        {"x.txt", ViewReader::BinaryView, false},
    };
    for (const Case &c : cases) {
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(viewReaderOf(name), c.reader) << c.name;
        EXPECT_EQ(isLoadViewFile(name), c.loadView) << c.name;
    }
}
