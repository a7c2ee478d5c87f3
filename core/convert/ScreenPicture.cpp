#include "ScreenPicture.h"

#include "CarriedFiles.h"
#include "CharMatrix.h"
#include "EmulatorPalettes.h"
#include "PictureFile.h"
#include "RowSplit.h"
#include "ScreenFinder.h"
#include "SimilarCharacters.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace glyphor {

namespace {

constexpr int CellPixels = 8;
constexpr int TextColours = 2;
constexpr int FourColoursInCell = 4;
constexpr int FourColours = 5;
constexpr int Pf3 = 4; // added to a pixel value: the colour of PF3, an inverse cell's 3
constexpr int Listed = 8;

QString colourName(QRgb c)
{
    return QStringLiteral("#%1").arg(c & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

// One 8 x 8 cell at the machine's resolution, with the colours it holds in the order met.
struct Cell
{
    std::array<quint8, CellPixels * CellPixels> pixels{}; // into colours; Listed for others
    std::array<QRgb, Listed> colours{}; // the first ones met; `count` may be larger
    std::array<int, Listed> uses{};
    int count = 0;
    size_t last = 0; // the colour of the pixel before, which the next one mostly repeats

    quint8 add(QRgb c)
    {
        if (last < listed() && colours[last] == c) {
            ++uses[last];
            return quint8(last);
        }
        for (last = 0; last < listed(); ++last)
            if (colours[last] == c) {
                ++uses[last];
                return quint8(last);
            }
        if (count < Listed) {
            colours[size_t(count)] = c;
            uses[size_t(count)] = 1;
        }
        last = size_t(std::min(count++, Listed));
        return quint8(last);
    }
    size_t listed() const { return size_t(std::min(count, Listed)); }
    bool holds(QRgb c) const
    {
        return std::find(colours.begin(), colours.begin() + listed(), c) !=
               colours.begin() + listed();
    }
    QString names() const
    {
        QStringList n;
        for (size_t i = 0; i < listed(); ++i)
            n << colourName(colours[i]);
        return n.join(QStringLiteral(", ")) + (count > Listed ? QStringLiteral(", ...") : "");
    }
};

// A colour of the whole picture: how many pixels show it and the first cell that does.
struct PictureColour
{
    QRgb colour;
    int uses;
    int firstCell;
    int index; // the lowest palette index that shows it, -1 for none
};

class Converter
{
public:
    Converter(const Palette &palette, const ScreenPictureOptions &options)
        : palette_(palette), options_(options)
    {
        // Equal colours at several indexes: the lowest index wins.
        for (int i = 255; i >= 0; --i)
            paletteIndex_.insert(palette[size_t(i)], i);
    }

    Result<ScreenPicture> convert(const QImage &picture, const QString &name);

private:
    const Palette &palette_;
    const ScreenPictureOptions &options_;
    QHash<QRgb, int> paletteIndex_;
    int columns_ = 0;
    int scale_ = 1;      // of the picture, for the pixels messages name
    QPoint offset_;      // where the screen starts in the picture
    std::vector<Cell> cells_;            // in reading order
    std::vector<PictureColour> colours_; // in the order met
    bool pairsEven_ = true;
    // Per colour: the pixel value, 0..3 with Pf3 added for PF3; in text mode the bit.
    QHash<QRgb, int> values_;
    ScreenPicture out_;
    QList<Message> warnings_;
    QString toolOption_; // the tool's option that would help with the refusal, and why

    QString cellName(int cell) const
    {
        return QStringLiteral("cell (%1, %2)").arg(cell % columns_).arg(cell / columns_);
    }
    QString pictureColours(size_t count) const
    {
        QStringList n;
        for (size_t i = 0; i < count; ++i)
            n << colourName(colours_[i].colour);
        return n.join(QStringLiteral(", "));
    }
    std::vector<size_t> byUse() const;
    QString readCells(const FoundScreen &found);
    QString checkText();
    QString checkFour();
    void chooseText();
    QString chooseFour();
    void takeRegisters(bool four);
    QString cutIntoCharacters(bool four);
    Message refusal(const QString &name, const QString &problem) const
    {
        if (!options_.namesToolOptions || toolOption_.isEmpty())
            return Message::about(name, problem);
        return Message::about(name, problem + QStringLiteral("; glyphor-tool import-screen ") +
                                        toolOption_);
    }
};

QString Converter::readCells(const FoundScreen &found)
{
    columns_ = found.columns;
    scale_ = found.scale;
    offset_ = found.offset;
    const QImage &image = found.machine;
    cells_.assign(size_t(columns_ * ViewRows), Cell{});
    for (int i = 0; i < int(cells_.size()); ++i) {
        Cell &cell = cells_[size_t(i)];
        const int x0 = (i % columns_) * CellPixels, y0 = (i / columns_) * CellPixels;
        for (int y = 0; y < CellPixels; ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y0 + y));
            for (int x = 0; x < CellPixels; ++x) {
                const QRgb c = line[x0 + x];
                cell.pixels[size_t(y * CellPixels + x)] = cell.add(c);
                if (x % 2 == 1 && c != line[x0 + x - 1])
                    pairsEven_ = false;
            }
        }
        for (size_t k = 0; k < cell.listed(); ++k) {
            const QRgb c = cell.colours[k];
            const auto known = std::find_if(colours_.begin(), colours_.end(),
                                            [c](const PictureColour &p) { return p.colour == c; });
            if (known == colours_.end())
                colours_.push_back({c, cell.uses[k], i, paletteIndex_.value(c, -1)});
            else
                known->uses += cell.uses[k];
        }
    }
    return {};
}

QString Converter::checkText()
{
    const auto &reg = options_.registers;
    const QRgb ink = reg ? palette_[(*reg)[0]] : 0, background = reg ? palette_[(*reg)[1]] : 0;
    for (int i = 0; i < int(cells_.size()); ++i) {
        const Cell &cell = cells_[size_t(i)];
        for (size_t k = 0; reg && k < cell.listed(); ++k)
            if (cell.colours[k] != ink && cell.colours[k] != background)
                return QStringLiteral("%1 holds %2, which is neither register 0's colour %3 nor "
                                      "register 1's %4 (the cell's colours: %5)")
                    .arg(cellName(i), colourName(cell.colours[k]), colourName(ink),
                         colourName(background), cell.names());
        if (colours_.size() > TextColours && colours_[TextColours].firstCell == i)
            return QStringLiteral("%1 brings a third colour: %2; a text mode screen shows two")
                .arg(cellName(i), pictureColours(TextColours + 1));
    }
    return {};
}

QString Converter::checkFour()
{
    const auto &reg = options_.registers;
    for (int i = 0; i < int(cells_.size()); ++i) {
        const Cell &cell = cells_[size_t(i)];
        for (int p = 0; p < CellPixels * CellPixels; p += 2) {
            const int l = cell.pixels[size_t(p)], r = cell.pixels[size_t(p + 1)];
            // A cell of more colours than listed is refused below for them.
            if (l == r || l == Listed || r == Listed)
                continue;
            const QRgb left = cell.colours[size_t(l)], right = cell.colours[size_t(r)];
            const int x = offset_.x() + ((i % columns_) * CellPixels + p % CellPixels) * scale_;
            const int y = offset_.y() + ((i / columns_) * CellPixels + p / CellPixels) * scale_;
            return QStringLiteral("%1: picture pixels (%2, %3) and (%4, %3) are %5 and %6; a "
                                  "four-colour pixel is two pixels wide")
                .arg(cellName(i))
                .arg(x)
                .arg(y)
                .arg(x + scale_)
                .arg(colourName(left), colourName(right));
        }
        if (reg) {
            QStringList named;
            for (int r = 1; r <= 5; ++r)
                named << colourName(palette_[(*reg)[size_t(r)]]);
            for (size_t k = 0; k < cell.listed(); ++k)
                if (!values_.contains(cell.colours[k]))
                    return QStringLiteral("%1 holds %2, none of the colours of registers 1 to 5 "
                                          "(%3; the cell's colours: %4)")
                        .arg(cellName(i), colourName(cell.colours[k]),
                             named.join(QStringLiteral(", ")), cell.names());
        }
        if (cell.count > FourColoursInCell)
            return QStringLiteral("%1 holds %2 colours: %3; four-colour mode shows at most 4 in "
                                  "a cell")
                .arg(cellName(i))
                .arg(cell.count)
                .arg(cell.names());
        if (reg) {
            bool pf2 = false, pf3 = false;
            for (size_t k = 0; k < cell.listed(); ++k) {
                const int v = values_.value(cell.colours[k]);
                pf2 = pf2 || v == 3;
                pf3 = pf3 || v == 3 + Pf3;
            }
            if (pf2 && pf3)
                return QStringLiteral("%1 holds both PF2's colour %2 and PF3's %3 (the cell's "
                                      "colours: %4); PF3 stands only where a cell has no PF2")
                    .arg(cellName(i), colourName(palette_[(*reg)[4]]),
                         colourName(palette_[(*reg)[5]]), cell.names());
        } else if (colours_.size() > FourColours && colours_[FourColours].firstCell == i) {
            return QStringLiteral("%1 brings a sixth colour: %2; a four-colour screen shows five")
                .arg(cellName(i), pictureColours(FourColours + 1));
        }
    }
    return {};
}

// The picture's colours, the most frequent first; equally frequent ones by palette index.
std::vector<size_t> Converter::byUse() const
{
    std::vector<size_t> order(colours_.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [this](size_t a, size_t b) {
        const PictureColour &x = colours_[a], &y = colours_[b];
        return x.uses != y.uses ? x.uses > y.uses : x.index < y.index;
    });
    // The background the user named comes first.
    if (options_.background) {
        const QRgb background = palette_[*options_.background];
        std::stable_partition(order.begin(), order.end(), [&](size_t i) {
            return colours_[i].colour == background;
        });
    }
    return order;
}

// The background's index is taken among the equal colours so that its hue holds the ink,
// since the machine shows the ink in the background's hue.
void Converter::chooseText()
{
    const std::vector<size_t> order = byUse();
    const PictureColour &background = colours_[order[0]];
    out_.document.registers[1] = quint8(background.index);
    values_.insert(background.colour, 0);
    if (order.size() < 2)
        return;
    const PictureColour &ink = colours_[order[1]];
    values_.insert(ink.colour, 1);
    for (int b = 0; b < 256; ++b) {
        if (palette_[size_t(b)] != background.colour)
            continue;
        for (int lum = 0; lum < 16; ++lum) {
            if (palette_[size_t((b & 0xF0) | lum)] == ink.colour) {
                out_.document.registers[1] = quint8(b);
                out_.document.registers[0] = quint8((b & 0xF0) | lum);
                return;
            }
        }
    }
    out_.document.registers[0] = quint8((out_.document.registers[1] & 0xF0) | (ink.index & 0x0F));
    warnings_ << Message::about(
        {}, QStringLiteral("the ink %1 is not of the background's hue; the machine shows it "
                           "as %2, the background's hue at the ink's luminance")
                .arg(colourName(ink.colour), colourName(palette_[out_.document.registers[0]])));
}

// PF2 and PF3 are the two colours that never share a cell, preferring the rarer ones.
QString Converter::chooseFour()
{
    const std::vector<size_t> order = byUse();
    std::vector<size_t> other(order.begin() + 1, order.end());
    const PictureColour &background = colours_[order[0]];
    values_.insert(background.colour, 0);
    out_.document.registers[1] = quint8(background.index);
    int apart = -1; // the pair that never meets, as a * 4 + b
    if (other.size() == 4) {
        // The first cell in which each two of them meet.
        std::array<std::array<int, 4>, 4> meet;
        for (auto &m : meet)
            m.fill(-1);
        for (int i = 0; i < int(cells_.size()); ++i)
            for (int a = 0; a < 4; ++a)
                for (int b = a + 1; b < 4; ++b)
                    if (meet[size_t(a)][size_t(b)] < 0 &&
                        cells_[size_t(i)].holds(colours_[other[size_t(a)]].colour) &&
                        cells_[size_t(i)].holds(colours_[other[size_t(b)]].colour))
                        meet[size_t(a)][size_t(b)] = i;
        static const std::pair<int, int> pairs[] = {{2, 3}, {1, 3}, {0, 3}, {1, 2}, {0, 2}, {0, 1}};
        int lastMeeting = -1;
        for (const auto &[a, b] : pairs) {
            lastMeeting = std::max(lastMeeting, meet[size_t(a)][size_t(b)]);
            if (apart < 0 && meet[size_t(a)][size_t(b)] < 0)
                apart = a * 4 + b;
        }
        if (apart < 0)
            return QStringLiteral("%1 holds %2; with the cells before it each two of the colours "
                                  "besides the background %3 share a cell, so none of them can "
                                  "be PF3, which stands only where a cell has no PF2")
                .arg(cellName(lastMeeting), cells_[size_t(lastMeeting)].names(),
                     colourName(background.colour));
        const size_t a = size_t(apart / 4), b = size_t(apart % 4);
        std::vector<size_t> placed;
        for (size_t k = 0; k < 4; ++k)
            if (k != a && k != b)
                placed.push_back(other[k]);
        placed.push_back(other[a]);
        placed.push_back(other[b]);
        other = placed;
    }
    for (size_t k = 0; k < other.size(); ++k) {
        const PictureColour &c = colours_[other[k]];
        values_.insert(c.colour, k < 3 ? int(k) + 1 : 3 + Pf3);
        out_.document.registers[k + 2] = quint8(c.index);
    }
    return {};
}

void Converter::takeRegisters(bool four)
{
    const ColourRegisters &reg = *options_.registers;
    out_.document.registers = reg;
    // The lowest register shows a colour that several registers hold.
    if (four) {
        for (int r = 1; r <= 4; ++r)
            if (!values_.contains(palette_[reg[size_t(r)]]))
                values_.insert(palette_[reg[size_t(r)]], r - 1);
        if (!values_.contains(palette_[reg[5]]))
            values_.insert(palette_[reg[5]], 3 + Pf3);
    } else {
        values_.insert(palette_[reg[1]], 0);
        if (!values_.contains(palette_[reg[0]]))
            values_.insert(palette_[reg[0]], 1);
    }
}

QString Converter::cutIntoCharacters(bool four)
{
    const int count = int(cells_.size());
    std::vector<quint64> patterns(cells_.size());
    std::vector<bool> inverse(cells_.size());
    for (int i = 0; i < count; ++i) {
        const Cell &cell = cells_[size_t(i)];
        std::array<int, Listed> value{};
        for (size_t k = 0; k < cell.listed(); ++k)
            value[k] = values_.value(cell.colours[k]);
        quint64 p = 0;
        bool pf3 = false;
        for (int y = 0; y < CellPixels; ++y) {
            for (int x = 0; x < CellPixels; x += four ? 2 : 1) {
                const int v = value[cell.pixels[size_t(y * CellPixels + x)]];
                pf3 = pf3 || v >= Pf3;
                p |= quint64(four ? fourColourPixelBits(unsigned(v & 3), x / 2)
                                  : textPixelBits(unsigned(v & 3), x))
                     << (y * 8);
            }
        }
        patterns[size_t(i)] = p;
        inverse[size_t(i)] = pf3;
    }
    std::vector<int> classOf(cells_.size());
    std::unordered_map<quint64, int> classes;
    std::array<std::vector<int>, ViewRows> rows;
    const auto sortIntoClasses = [&] {
        classes.clear();
        classes.reserve(cells_.size());
        for (auto &row : rows)
            row.clear();
        for (int i = 0; i < count; ++i) {
            const quint64 p = patterns[size_t(i)];
            // In text mode a cell and its inverse are one character.
            const quint64 key = four ? p : std::min(p, ~p);
            const auto [it, added] = classes.try_emplace(key, int(classes.size()));
            classOf[size_t(i)] = it->second;
            rows[size_t(i / columns_)].push_back(it->second);
        }
        for (auto &row : rows) {
            std::sort(row.begin(), row.end());
            row.erase(std::unique(row.begin(), row.end()), row.end());
        }
    };
    sortIntoClasses();
    int needed = int(classes.size());
    RowSplit split;
    if (needed <= 2 * CharsPerFont)
        split = splitRows(rows, needed);
    if (needed > 2 * CharsPerFont || !split.fits()) {
        const std::vector<quint64> merged = mergeSimilarCharacters(patterns, four, columns_);
        QList<QPoint> changedCells;
        int changedPixels = 0;
        for (int i = 0; i < count; ++i) {
            if (merged[size_t(i)] == patterns[size_t(i)])
                continue;
            changedCells << QPoint(i % columns_, i / columns_);
            changedPixels += differingPixels(merged[size_t(i)], patterns[size_t(i)], four);
        }
        if (!options_.reduce) {
            toolOption_ = QStringLiteral("--reduce merges the most similar characters");
            const QString reduced = QStringLiteral("; --reduce would change %1 pixels in %2 cells")
                                        .arg(changedPixels)
                                        .arg(changedCells.size());
            if (needed > 2 * CharsPerFont)
                return QStringLiteral("the picture needs %1 different characters; the two fonts "
                                      "hold %2")
                           .arg(needed)
                           .arg(2 * CharsPerFont) +
                       reduced;
            return QStringLiteral("the picture needs %1 different characters, and no split of "
                                  "its rows was found that leaves each font at most %2 (the best "
                                  "needs %3 in font 1 and %4 in font 2); the two fonts hold %5")
                       .arg(needed)
                       .arg(CharsPerFont)
                       .arg(split.characters[0])
                       .arg(split.characters[1])
                       .arg(2 * CharsPerFont) +
                   reduced;
        }
        patterns = merged;
        sortIntoClasses();
        out_.mergedCharacters = needed - int(classes.size());
        out_.changedCells = changedCells;
        out_.changedPixels = changedPixels;
        needed = int(classes.size());
        split = splitRows(rows, needed);
    }

    out_.document.fonts = carriedDefaultFonts();
    // A cell that looks like a standard character keeps its code, so text stays text.
    QHash<quint64, int> standard;
    for (int c = CharsPerFont - 1; c >= 0; --c) {
        quint64 p = 0;
        for (int y = 0; y < CharBytes; ++y)
            p |= quint64(out_.document.fonts[size_t(c * CharBytes + y)]) << (8 * y);
        standard.insert(p, c);
    }
    for (int font = 0; font < 2; ++font) {
        std::vector<int> order; // classes in the order met
        std::vector<quint64> firstForm(classes.size());
        std::vector<int> code(classes.size(), -1);
        std::vector<quint64> stored(classes.size());
        std::vector<bool> met(classes.size());
        for (int i = 0; i < count; ++i) {
            const int k = classOf[size_t(i)];
            if (split.secondFont[size_t(i / columns_)] != (font == 1) || met[size_t(k)])
                continue;
            met[size_t(k)] = true;
            order.push_back(k);
            firstForm[size_t(k)] = patterns[size_t(i)];
        }
        std::array<bool, CharsPerFont> taken{};
        const auto give = [&](int k, int c, quint64 form) {
            code[size_t(k)] = c;
            stored[size_t(k)] = form;
            taken[size_t(c)] = true;
        };
        for (int k : order) {
            const quint64 form = firstForm[size_t(k)];
            const int same = standard.value(form, -1);
            const int opposite = four ? -1 : standard.value(~form, -1);
            if (same >= 0 && !taken[size_t(same)])
                give(k, same, form);
            else if (opposite >= 0 && !taken[size_t(opposite)])
                give(k, opposite, ~form);
        }
        int next = 0;
        for (int k : order) {
            if (code[size_t(k)] >= 0)
                continue;
            while (taken[size_t(next)])
                ++next;
            give(k, next, firstForm[size_t(k)]);
        }
        for (int k : order)
            for (int y = 0; y < CharBytes; ++y)
                out_.document.fonts[size_t(font * FontBytes + code[size_t(k)] * CharBytes + y)] =
                    quint8(stored[size_t(k)] >> (8 * y));
        for (int i = 0; i < count; ++i) {
            const int row = i / columns_;
            if (split.secondFont[size_t(row)] != (font == 1))
                continue;
            const int k = classOf[size_t(i)];
            const bool flipped =
                four ? bool(inverse[size_t(i)]) : patterns[size_t(i)] != stored[size_t(k)];
            out_.document.viewCells[size_t(viewCell(i % columns_, row))] =
                quint8(code[size_t(k)] | (flipped ? 0x80 : 0));
        }
    }
    for (int r = 0; r < ViewRows; ++r)
        out_.document.lineFonts[size_t(r)] = split.secondFont[size_t(r)] ? 2 : 1;
    out_.characters = split.characters;
    return {};
}

Result<ScreenPicture> Converter::convert(const QImage &picture, const QString &name)
{
    ScreenSearch search;
    search.columns = options_.columns;
    search.offset = options_.offset;
    search.fourColour = options_.fourColour;
    search.registers = options_.registers;
    search.palettes = {{QStringLiteral("the editor's palette"), palette_},
                       {QStringLiteral("the emulator's PAL palette"), emulatorPalPalette()},
                       {QStringLiteral("the emulator's NTSC palette"), emulatorNtscPalette()}};
    if (options_.paletteFile)
        search.palettes << *options_.paletteFile;
    const FoundOrRefused found = findScreen(picture, search);
    toolOption_ = found.toolOption;
    if (!found.problem.isEmpty())
        return refusal(name, found.problem);
    QString problem = readCells(found.screen);
    const bool four =
        options_.fourColour.value_or(pairsEven_ && colours_.size() > size_t(TextColours));
    setDefaultRegisters(out_.document.registers);
    if (problem.isEmpty() && options_.registers)
        takeRegisters(four);
    if (problem.isEmpty())
        problem = four ? checkFour() : checkText();
    if (problem.isEmpty() && options_.background &&
        std::none_of(colours_.begin(), colours_.end(), [this](const PictureColour &c) {
            return c.colour == palette_[*options_.background];
        }))
        problem = QStringLiteral("the background $%1 is %2, none of the picture's colours (%3)")
                      .arg(*options_.background, 2, 16, QLatin1Char('0'))
                      .arg(colourName(palette_[*options_.background]))
                      .arg(pictureColours(colours_.size()));
    if (problem.isEmpty() && !options_.registers) {
        if (four)
            problem = chooseFour();
        else
            chooseText();
    }
    if (problem.isEmpty())
        problem = cutIntoCharacters(four);
    if (!problem.isEmpty())
        return refusal(name, problem);
    applyLuminanceRule(out_.document.registers);
    out_.document.fourColour = four;
    out_.document.fortyColumns = columns_ == ViewColumns;
    out_.scale = found.screen.scale;
    out_.offset = found.screen.offset;
    out_.palette = found.screen.palette;
    Result<ScreenPicture> done(out_);
    for (Message w : warnings_) {
        w.file = name;
        done.warn(w);
    }
    return done;
}

QString fontNameOf(const QString &pictureName, FontSlot font)
{
    const QString suffix = QFileInfo(pictureName).suffix();
    const QString stem =
        suffix.isEmpty() ? pictureName : pictureName.left(pictureName.size() - suffix.size() - 1);
    return stem + QString::number(fontNumber(font)) + QStringLiteral(".fnt");
}

} // namespace

Result<ScreenPicture> convertScreenPicture(const QImage &picture, const Palette &palette,
                                           const ScreenPictureOptions &options,
                                           const QString &pictureName)
{
    return Converter(palette, options).convert(picture, pictureName);
}

QString foundScreenText(const ScreenPicture &screen, const QString &pictureName)
{
    return QStringLiteral("%1: a screen of %2 columns at (%3, %4), scale %5, in %6")
        .arg(pictureName)
        .arg(screen.document.viewWidth())
        .arg(screen.offset.x())
        .arg(screen.offset.y())
        .arg(screen.scale)
        .arg(screen.palette);
}

QString mergedCharactersText(const ScreenPicture &screen, const QString &pictureName)
{
    if (screen.mergedCharacters == 0)
        return {};
    QStringList cells;
    for (const QPoint &cell : screen.changedCells)
        cells << QStringLiteral("(%1, %2)").arg(cell.x()).arg(cell.y());
    return QStringLiteral("%1: %2 characters merged into similar ones, %3 pixels changed in %4 "
                          "cells: %5")
        .arg(pictureName)
        .arg(screen.mergedCharacters)
        .arg(screen.changedPixels)
        .arg(screen.changedCells.size())
        .arg(cells.join(QStringLiteral(", ")));
}

Result<ScreenPicture> loadScreenPicture(Document &doc, const QString &fileName,
                                        const ScreenPictureOptions &options)
{
    const Result<QImage> picture = readPicture(fileName);
    if (!picture)
        return picture.error();
    Result<ScreenPicture> r = convertScreenPicture(picture.value(), doc.palette, options, fileName);
    if (!r)
        return r;
    const ScreenPicture &s = r.value();
    doc.fonts = s.document.fonts;
    doc.viewCells = s.document.viewCells;
    doc.lineFonts = s.document.lineFonts;
    doc.registers = s.document.registers;
    doc.fourColour = s.document.fourColour;
    doc.fortyColumns = s.document.fortyColumns;
    doc.fontFile1 = fontNameOf(fileName, FontSlot::Font1);
    doc.fontFile2 = fontNameOf(fileName, FontSlot::Font2);
    // Names of the user's picture: no view file's folder confines them.
    doc.confinedFolder1.clear();
    doc.confinedFolder2.clear();
    doc.setWorkingFolderOf(fileName);
    return r;
}

} // namespace glyphor
