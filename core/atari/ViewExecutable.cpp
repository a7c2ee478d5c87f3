#include "ViewExecutable.h"

#include <QtEndian>

namespace glyphor {

namespace {

const unsigned char ViewProgram[] =
#include "ViewProgram.inc"
    ;

constexpr int HeaderBytes = 8;

// The program's parameters, in the order view.s declares them.
constexpr int DmactlOffset = 0;
constexpr int ModeOffset = 1;
constexpr int ColoursOffset = 2; // COLOR0..COLOR4
constexpr int RowFontsOffset = 7;

constexpr quint8 NarrowPlayfield = 0x21, NormalPlayfield = 0x22; // with display list DMA
constexpr quint8 TextMode = 2, FourColourMode = 4;

quint16 headerWord(int index)
{
    return qFromLittleEndian<quint16>(ViewProgram + 2 * index);
}

void appendWord(QByteArray &out, quint16 word)
{
    out.append(char(word & 0xFF));
    out.append(char(word >> 8));
}

void appendSegment(QByteArray &out, quint16 start, const QByteArray &bytes)
{
    appendWord(out, start);
    appendWord(out, quint16(start + bytes.size() - 1));
    out.append(bytes);
}

// COLOR0..COLOR4, the shadows of COLPF0..COLPF3 and COLBK. Mode 2 draws its background
// in COLPF2 and takes the ink's luminance from COLPF1 and its hue from COLPF2; the border
// is the background too, as the view has none. Register 0 is written with the hue it
// shows, so that a view gives the same bytes before and after the editor's rule applies.
std::array<quint8, 5> shadowColours(const Document &doc)
{
    ColourRegisters r = doc.registers;
    if (doc.fourColour)
        return {r[2], r[3], r[4], r[5], r[1]};
    applyLuminanceRule(r);
    return {r[2], r[0], r[1], r[5], r[1]};
}

} // namespace

ViewProgramLayout viewProgramLayout()
{
    return {headerWord(0), headerWord(1), headerWord(2), headerWord(3)};
}

QByteArray viewExecutable(const Document &doc)
{
    const ViewProgramLayout layout = viewProgramLayout();
    QByteArray program(reinterpret_cast<const char *>(ViewProgram) + HeaderBytes,
                       qsizetype(sizeof ViewProgram) - HeaderBytes);
    program[DmactlOffset] = char(doc.fortyColumns ? NormalPlayfield : NarrowPlayfield);
    program[ModeOffset] = char(doc.fourColour ? FourColourMode : TextMode);
    const std::array<quint8, 5> colours = shadowColours(doc);
    for (size_t i = 0; i < colours.size(); ++i)
        program[ColoursOffset + qsizetype(i)] = char(colours[i]);
    const quint8 font1Page = quint8(layout.fonts >> 8);
    for (int r = 0; r < ViewRows; ++r)
        program[RowFontsOffset + r] =
            char(font1Page + rowFontFirstByte(doc.lineFonts, r) / 256);

    // The hidden columns of a 32-column view are left out.
    const int width = doc.viewWidth();
    QByteArray screen(width * ViewRows, '\0');
    for (int r = 0; r < ViewRows; ++r)
        for (int c = 0; c < width; ++c)
            screen[r * width + c] = char(doc.viewCells[size_t(viewCell(c, r))]);

    QByteArray out("\xFF\xFF", 2);
    appendSegment(
        out, layout.fonts,
        QByteArray(reinterpret_cast<const char *>(doc.fonts.data()), qsizetype(doc.fonts.size())));
    appendSegment(out, layout.screen, screen);
    appendSegment(out, layout.load, program);
    QByteArray run;
    appendWord(run, layout.run);
    appendSegment(out, 0x02E0, run); // RUNAD
    return out;
}

} // namespace glyphor
