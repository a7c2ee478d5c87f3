#include "ScreenFinder.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace glyphor {

namespace {

// The emulator's frame: 384 x 240 high-resolution pixels and scan lines, of which its
// screenshot keeps x 24 to 359. A normal playfield covers x 32 to 351, a narrow one x 64
// to 319; the view's executable starts its rows at line 16.
constexpr int FrameWidth = 384;
constexpr int FrameHeight = 240;
constexpr int ScreenshotLeft = 24;
constexpr int ScreenshotWidth = 336;
constexpr int NormalLeft = 32;
constexpr int NarrowLeft = 64;
constexpr int ViewTop = 16;
constexpr int PlayfieldHeight = 208;
constexpr int NarrowWidth = 256;
constexpr int NormalWidth = 320;
constexpr int LargestScale = 4;

// A picture of at most this many colours is taken as drawn: every pixel as it is.
constexpr int DrawnColours = 8;
// Noise and blur: colours this close to a more frequent one are taken for it.
constexpr int NoiseDistance = 16;
// A colour of fewer machine pixels than this in a noisy picture is noise.
constexpr int FewestPixels = 4;

QString colourName(QRgb c)
{
    return QStringLiteral("#%1").arg(c & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

// Brightness and the two colour differences, as JPEG keeps a colour.
struct Ycc
{
    double y, cb, cr;
};

Ycc yccOf(QRgb c)
{
    const double r = qRed(c), g = qGreen(c), b = qBlue(c);
    return {0.299 * r + 0.587 * g + 0.114 * b, -0.1687 * r - 0.3313 * g + 0.5 * b,
            0.5 * r - 0.4187 * g - 0.0813 * b};
}

// Brightness counts in full, colour at half: compressed pictures keep the brightness of
// every pixel but the colour only of pixel pairs, which mixes neighbouring colours.
int distanceSquared(QRgb a, QRgb b)
{
    const Ycc p = yccOf(a), q = yccOf(b);
    const double y = p.y - q.y, cb = (p.cb - q.cb) / 2, cr = (p.cr - q.cr) / 2;
    return int(std::lround(y * y + cb * cb + cr * cr));
}

// How far a pixel seen as `seen` is from palette colour `own` whose colour, not its
// brightness, was mixed with the colour `around` it by at most half, as compression mixes
// the colour of small spots; in the units of distanceSquared.
double mixedDistanceSquared(const Ycc &seen, const Ycc &own, const Ycc &around)
{
    const double dcb = own.cb - around.cb, dcr = own.cr - around.cr;
    const double length = dcb * dcb + dcr * dcr;
    const double share =
        length > 0
            ? std::clamp(((seen.cb - around.cb) * dcb + (seen.cr - around.cr) * dcr) / length, 0.5,
                         1.0)
            : 1.0;
    const double cb = (seen.cb - around.cb - share * dcb) / 2;
    const double cr = (seen.cr - around.cr - share * dcr) / 2;
    const double y = seen.y - own.y;
    return y * y + cb * cb + cr * cr;
}

// The colours of a picture in the order met, how many pixels show each and where the first
// one is. Screens show few colours, mostly repeated from one pixel to the next.
struct ColourList
{
    std::vector<QRgb> colours;
    std::vector<qint64> uses;
    std::vector<QPoint> first;
    size_t last = 0;

    // colours.size() for a colour not listed
    size_t find(QRgb c)
    {
        if (last < colours.size() && colours[last] == c)
            return last;
        for (last = 0; last < colours.size(); ++last)
            if (colours[last] == c)
                return last;
        return last;
    }

    void add(QRgb c, int x, int y)
    {
        if (find(c) < colours.size()) {
            ++uses[last];
            return;
        }
        colours.push_back(c);
        uses.push_back(1);
        first.emplace_back(x, y);
    }
};

ColourList coloursOf(const QImage &image, size_t enough = std::numeric_limits<size_t>::max())
{
    ColourList list;
    const int width = image.width(), height = image.height();
    for (int y = 0; y < height && list.colours.size() <= enough; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < width; ++x)
            list.add(line[x], x, y);
    }
    return list;
}

struct Layout
{
    int scale = 0;
    int frameLeft = 0; // the frame's x of the picture's first pixel
    int columns = 0;   // a bare playfield's; 0 for a picture with the border
};

Layout layoutOf(const QSize &size)
{
    for (int s = 1; s <= LargestScale; ++s) {
        if (size.height() == PlayfieldHeight * s) {
            if (size.width() == NarrowWidth * s)
                return {s, 0, 32};
            if (size.width() == NormalWidth * s)
                return {s, 0, 40};
        }
        if (size.height() == FrameHeight * s) {
            if (size.width() == ScreenshotWidth * s)
                return {s, ScreenshotLeft, 0};
            if (size.width() == FrameWidth * s)
                return {s, 0, 0};
        }
    }
    return {};
}

QString timesName(int scale)
{
    return scale == 2 ? QStringLiteral("twice") : QStringLiteral("%1 times").arg(scale);
}

// The picture in 32-bit colours whose unused top byte is the same in every pixel. A
// decoder may leave it unset in pixels it never wrote, and two pixels of one colour would
// then differ when compared whole.
QImage opaqueColours(const QImage &picture)
{
    QImage image = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] |= 0xFF000000;
    }
    return image;
}

class Finder
{
public:
    Finder(const QImage &picture, const ScreenSearch &search)
        : image_(opaqueColours(picture)), search_(search)
    {
    }

    FoundOrRefused find();

private:
    QImage image_;
    const ScreenSearch &search_;
    Layout layout_;
    QImage machine_;
    QImage averaged_; // a noisy picture's machine pixels before they fell back to few colours
    QString toolOption_; // see FoundOrRefused

    QString readDrawn();
    void readNoisy();
    QString place(FoundScreen &found, const ColourList &colours);
    QString matchPalette(FoundScreen &found);
    struct MixedPixel
    {
        size_t colour; // into the list of colours
        Ycc seen;      // the pixel's own mean
        Ycc around;    // the mean of the pixels around it
    };
    std::vector<MixedPixel> mixedPixels(const ColourList &list) const;
    qint64 unmixValues(const std::vector<MixedPixel> &pixels, const ColourList &list,
                       const Palette &palette, const std::vector<int> &values,
                       std::vector<int> &valueOf) const;
};

// Every machine pixel a block of one colour.
QString Finder::readDrawn()
{
    const int s = layout_.scale;
    const int width = image_.width() / s, height = image_.height() / s;
    machine_ = QImage(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto *out = reinterpret_cast<QRgb *>(machine_.scanLine(y));
        const auto *top = reinterpret_cast<const QRgb *>(image_.constScanLine(y * s));
        for (int x = 0; x < width; ++x)
            out[x] = top[x * s];
        if (s == 1)
            continue;
        // The first pixel of the block that differs from its top left one.
        int badX = -1, badY = 0;
        for (int x = 0; x < width && badX < 0; ++x)
            for (int k = 1; k < s; ++k)
                if (top[x * s + k] != out[x]) {
                    badX = x * s + k;
                    break;
                }
        for (int dy = 1; dy < s && badX < 0; ++dy) {
            const auto *line = reinterpret_cast<const QRgb *>(image_.constScanLine(y * s + dy));
            const auto *differs = std::mismatch(line, line + width * s, top).first;
            if (differs != line + width * s) {
                badX = int(differs - line);
                badY = dy;
            }
        }
        if (badX < 0)
            continue;
        const int x = badX / s;
        const QRgb other = reinterpret_cast<const QRgb *>(image_.constScanLine(y * s + badY))[badX];
        const QString cell =
            layout_.columns ? QStringLiteral("cell (%1, %2): ").arg(x / 8).arg(y / 8) : QString();
        return QStringLiteral("%1picture pixels (%2, %3) and (%4, %5) are %6 and %7; at %8 the "
                              "screen's size a pixel is %9 x %9 pixels of one colour")
            .arg(cell)
            .arg(x * s)
            .arg(y * s)
            .arg(badX)
            .arg(y * s + badY)
            .arg(colourName(out[x]), colourName(other), timesName(s))
            .arg(s);
    }
    return {};
}

// Each machine pixel the mean of its block; then every colour falls back to the frequent
// colour it lies near, so that compression noise and blur leave the few the screen had.
void Finder::readNoisy()
{
    const int s = layout_.scale;
    machine_ = QImage(image_.width() / s, image_.height() / s, QImage::Format_RGB32);
    QHash<QRgb, int> uses;
    for (int y = 0; y < machine_.height(); ++y) {
        auto *out = reinterpret_cast<QRgb *>(machine_.scanLine(y));
        for (int x = 0; x < machine_.width(); ++x) {
            int r = 0, g = 0, b = 0;
            for (int dy = 0; dy < s; ++dy) {
                const auto *line = reinterpret_cast<const QRgb *>(image_.constScanLine(y * s + dy));
                for (int dx = 0; dx < s; ++dx) {
                    r += qRed(line[x * s + dx]);
                    g += qGreen(line[x * s + dx]);
                    b += qBlue(line[x * s + dx]);
                }
            }
            const int n = s * s;
            out[x] = qRgb((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n);
            ++uses[out[x]];
        }
    }
    averaged_ = machine_.copy();
    std::vector<std::pair<int, QRgb>> byUse;
    for (auto it = uses.cbegin(); it != uses.cend(); ++it)
        byUse.emplace_back(-it.value(), it.key());
    std::sort(byUse.begin(), byUse.end());

    struct Group
    {
        QRgb seed;
        qint64 r = 0, g = 0, b = 0, pixels = 0;
    };
    std::vector<Group> groups;
    QHash<QRgb, size_t> groupOf;
    const auto nearest = [&](QRgb c, bool largeOnly) {
        size_t best = groups.size();
        int bestDistance = 0;
        for (size_t i = 0; i < groups.size(); ++i) {
            if (largeOnly && groups[i].pixels < FewestPixels)
                continue;
            const int d = distanceSquared(c, groups[i].seed);
            if (best == groups.size() || d < bestDistance) {
                best = i;
                bestDistance = d;
            }
        }
        return std::pair(best, bestDistance);
    };
    for (const auto &[negativeUses, c] : byUse) {
        auto [at, d] = nearest(c, false);
        if (at == groups.size() || d > NoiseDistance * NoiseDistance) {
            groups.push_back({c});
            at = groups.size() - 1;
        }
        Group &group = groups[at];
        group.r += qint64(qRed(c)) * -negativeUses;
        group.g += qint64(qGreen(c)) * -negativeUses;
        group.b += qint64(qBlue(c)) * -negativeUses;
        group.pixels += -negativeUses;
        groupOf.insert(c, at);
    }
    std::vector<QRgb> mean(groups.size());
    for (size_t i = 0; i < groups.size(); ++i) {
        const Group &g = groups[i];
        mean[i] = qRgb(int(g.r / g.pixels), int(g.g / g.pixels), int(g.b / g.pixels));
    }
    // A rare colour, such as a blurred edge between two others, joins the nearest one.
    for (auto it = groupOf.begin(); it != groupOf.end(); ++it)
        if (groups[it.value()].pixels < FewestPixels)
            it.value() = nearest(it.key(), true).first;
    for (int y = 0; y < machine_.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(machine_.scanLine(y));
        for (int x = 0; x < machine_.width(); ++x)
            line[x] = mean[groupOf.value(line[x])];
    }
}

// Where the playfield lies. The border shows the background, so the playfield is wide
// when anything else lies outside the narrow one, and its rows are where the view's
// executable puts them unless the picture shows more outside them.
QString Finder::place(FoundScreen &found, const ColourList &list)
{
    const int s = layout_.scale;
    const int width = machine_.width(), height = machine_.height();
    QRgb background = 0;
    qint64 most = -1;
    for (size_t i = 0; i < list.colours.size(); ++i)
        if (list.uses[i] > most || (list.uses[i] == most && list.colours[i] < background)) {
            most = list.uses[i];
            background = list.colours[i];
        }
    // The box around everything else: left, top, right and bottom, in machine pixels.
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(machine_.constScanLine(y));
        for (int x = 0; x < width; ++x)
            if (line[x] != background) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    const bool framed = layout_.columns == 0;
    int x0 = 0, y0 = 0;
    if (search_.offset) {
        if (search_.offset->x() % s || search_.offset->y() % s)
            return QStringLiteral("the offset (%1, %2) is not a multiple of the picture's scale %3")
                .arg(search_.offset->x())
                .arg(search_.offset->y())
                .arg(s);
        x0 = search_.offset->x() / s;
        y0 = search_.offset->y() / s;
    }
    int columns = search_.columns.value_or(layout_.columns);
    if (columns == 0) {
        const int narrowLeft = search_.offset ? x0 : NarrowLeft - layout_.frameLeft;
        const bool outsideNarrow = right >= 0 && (left < narrowLeft || right >= narrowLeft + NarrowWidth);
        columns = outsideNarrow ? 40 : 32;
    }
    const int playWidth = columns * 8;
    if (framed && !search_.offset) {
        x0 = (columns == 40 ? NormalLeft : NarrowLeft) - layout_.frameLeft;
        y0 = ViewTop;
        if (right >= 0 && (top < y0 || bottom >= y0 + PlayfieldHeight)) {
            // The nearest row position that holds it all, whole rows of characters away
            // first, as a screen moved by a program's own blank lines is.
            int best = -1;
            const auto rank = [](int y) {
                return std::pair((y - ViewTop) % 8 != 0, std::abs(y - ViewTop));
            };
            for (int y = 0; y + PlayfieldHeight <= height; ++y)
                if (top >= y && bottom < y + PlayfieldHeight && (best < 0 || rank(y) < rank(best)))
                    best = y;
            if (best < 0)
                return QStringLiteral("the picture shows other colours than the border's %1 "
                                      "from line %2 to line %3, more than the %4 lines of a "
                                      "screen")
                    .arg(colourName(background))
                    .arg(top * s)
                    .arg(bottom * s + s - 1)
                    .arg(PlayfieldHeight * s);
            y0 = best;
        }
    }
    if (x0 + playWidth > width || y0 + PlayfieldHeight > height)
        return QStringLiteral("a screen of %1 columns at (%2, %3) does not fit in the picture of "
                              "%4 x %5 pixels")
            .arg(columns)
            .arg(x0 * s)
            .arg(y0 * s)
            .arg(image_.width())
            .arg(image_.height());
    if (right >= 0 && (left < x0 || right >= x0 + playWidth || top < y0 ||
                       bottom >= y0 + PlayfieldHeight)) {
        // The first such pixel in reading order names the place.
        for (int y = 0; y < height; ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(machine_.constScanLine(y));
            for (int x = 0; x < width; ++x)
                if (line[x] != background &&
                    (x < x0 || x >= x0 + playWidth || y < y0 || y >= y0 + PlayfieldHeight)) {
                    toolOption_ = QStringLiteral("--offset X,Y and --width 32|40 say where the "
                                                 "screen lies");
                    return QStringLiteral("picture pixel (%1, %2) is %3, not the border's %4, "
                                          "but lies outside the screen of %5 columns at "
                                          "(%6, %7)")
                        .arg(x * s)
                        .arg(y * s)
                        .arg(colourName(line[x]), colourName(background))
                        .arg(columns)
                        .arg(x0 * s)
                        .arg(y0 * s);
                }
        }
    }
    machine_ = machine_.copy(x0, y0, playWidth, PlayfieldHeight);
    if (!averaged_.isNull())
        averaged_ = averaged_.copy(x0, y0, playWidth, PlayfieldHeight);
    found.scale = s;
    found.columns = columns;
    found.offset = QPoint(x0 * s, y0 * s);
    return {};
}

// The palette that shows the picture's colours best; each colour then becomes the first
// palette's colour for its value, so that registers come out exact.
QString Finder::matchPalette(FoundScreen &found)
{
    ColourList list = coloursOf(machine_);
    const std::vector<QRgb> &colours = list.colours;
    const bool noisy = !averaged_.isNull();
    std::vector<int> values;
    if (search_.registers)
        values.assign(search_.registers->begin(), search_.registers->end());
    else
        for (int v = 0; v < 256; ++v)
            values.push_back(v);

    struct Fit
    {
        int worst = -1;          // squared distance of the worst colour
        size_t worstColour = 0;  // into colours
        qint64 total = 0;        // the squared distances of all pixels
        std::vector<int> value;  // per colour: the nearest value
        std::vector<int> distance;
    };
    Fit best;
    size_t bestPalette = 0;
    constexpr int tolerance = PaletteTolerance * PaletteTolerance;
    const std::vector<MixedPixel> pixels = noisy ? mixedPixels(list) : std::vector<MixedPixel>();
    qint64 bestMixed = -1;
    std::vector<int> valueOf(colours.size()); // -1: fits no value
    for (size_t p = 0; p < size_t(search_.palettes.size()); ++p) {
        const Palette &palette = search_.palettes[qsizetype(p)].colours;
        Fit fit;
        fit.worst = 0;
        for (size_t c = 0; c < colours.size(); ++c) {
            int value = values[0], distance = distanceSquared(colours[c], palette[size_t(values[0])]);
            for (int v : values) {
                const int d = distanceSquared(colours[c], palette[size_t(v)]);
                if (d < distance) {
                    value = v;
                    distance = d;
                }
            }
            fit.value.push_back(value);
            fit.distance.push_back(distance);
            fit.total += list.uses[c] * distance;
            if (distance > fit.worst) {
                fit.worst = distance;
                fit.worstColour = c;
            }
        }
        // A noisy picture's rare colours may be noise: there all pixels count, each as its
        // colour mixed with its surroundings.
        std::vector<int> valueOfFit(colours.size());
        const qint64 mixed = noisy ? unmixValues(pixels, list, palette, values, valueOfFit) : 0;
        if (!noisy)
            for (size_t c = 0; c < colours.size(); ++c)
                valueOfFit[c] = fit.distance[c] <= tolerance ? fit.value[c] : -1;
        if (best.worst < 0 || (noisy ? mixed < bestMixed : fit.worst < best.worst)) {
            best = fit;
            bestPalette = p;
            bestMixed = mixed;
            valueOf = valueOfFit;
        }
    }
    const qint64 pixelCount = qint64(machine_.width()) * machine_.height();
    if (!search_.registers &&
        (noisy ? best.total > tolerance * pixelCount : best.worst > tolerance)) {
        const QPoint at = list.first[best.worstColour];
        const int s = found.scale;
        toolOption_ = QStringLiteral("--palette FILE tries the palette the picture was made in");
        return QStringLiteral("cell (%1, %2) holds %3 (picture pixel (%4, %5)), %6 units from "
                              "the nearest colour of every palette tried (at best $%7 of %8); "
                              "a colour is taken within %9 units of a palette colour")
            .arg(at.x() / 8)
            .arg(at.y() / 8)
            .arg(colourName(colours[best.worstColour]))
            .arg(found.offset.x() + at.x() * s)
            .arg(found.offset.y() + at.y() * s)
            // Rounded up: a colour refused lies more than the tolerance away.
            .arg(int(std::ceil(std::sqrt(double(best.worst)))))
            .arg(best.value[best.worstColour], 2, 16, QLatin1Char('0'))
            .arg(search_.palettes[qsizetype(bestPalette)].name)
            .arg(PaletteTolerance);
    }
    const Palette &shown = search_.palettes.front().colours;
    const Palette &fitted = search_.palettes[qsizetype(bestPalette)].colours;
    if (!noisy) {
        const int width = machine_.width(), height = machine_.height();
        for (int y = 0; y < height; ++y) {
            auto *line = reinterpret_cast<QRgb *>(machine_.scanLine(y));
            for (int x = 0; x < width; ++x) {
                const int v = valueOf[list.find(line[x])];
                if (v >= 0)
                    line[x] = shown[size_t(v)];
            }
        }
    } else {
        // The values most pixels fell to are the screen's; every pixel then takes the
        // nearest of them, measured from its own mean colour.
        std::array<qint64, 256> pixels{};
        for (size_t c = 0; c < colours.size(); ++c)
            if (valueOf[c] >= 0)
                pixels[size_t(valueOf[c])] += list.uses[c];
        std::vector<int> kept;
        for (int v = 0; v < 256; ++v)
            if (pixels[size_t(v)] >= FewestPixels)
                kept.push_back(v);
        std::stable_sort(kept.begin(), kept.end(),
                         [&](int a, int b) { return pixels[size_t(a)] > pixels[size_t(b)]; });
        const size_t most = search_.fourColour == false ? 2 : 5;
        if (kept.size() > most)
            kept.resize(most);
        const auto nearestValue = [&](QRgb mean) {
            int pick = kept.front();
            for (int v : kept)
                if (distanceSquared(mean, fitted[size_t(v)]) <
                    distanceSquared(mean, fitted[size_t(pick)]))
                    pick = v;
            return pick;
        };
        const auto pairMean = [](QRgb a, QRgb b) {
            return qRgb((qRed(a) + qRed(b) + 1) / 2, (qGreen(a) + qGreen(b) + 1) / 2,
                        (qBlue(a) + qBlue(b) + 1) / 2);
        };
        // Pixel by pixel first; a picture whose pixel pairs mostly come out even is a
        // four-colour screen, each of its pixels then taken from its pair.
        std::vector<int> value(size_t(machine_.width() * machine_.height()), -1);
        int pairs = 0, uneven = 0;
        for (int y = 0; y < machine_.height(); ++y) {
            const auto *mean = reinterpret_cast<const QRgb *>(averaged_.constScanLine(y));
            for (int x = 0; x < machine_.width(); ++x)
                if (!kept.empty())
                    value[size_t(y * machine_.width() + x)] = nearestValue(mean[x]);
            for (int x = 0; x + 1 < machine_.width(); x += 2) {
                ++pairs;
                uneven += value[size_t(y * machine_.width() + x)] !=
                          value[size_t(y * machine_.width() + x + 1)];
            }
        }
        const bool byPairs = search_.fourColour.value_or(uneven * 50 < pairs);
        for (int y = 0; y < machine_.height(); ++y) {
            const auto *mean = reinterpret_cast<const QRgb *>(averaged_.constScanLine(y));
            auto *line = reinterpret_cast<QRgb *>(machine_.scanLine(y));
            for (int x = 0; x < machine_.width(); ++x) {
                int v = value[size_t(y * machine_.width() + x)];
                if (v < 0)
                    continue;
                if (byPairs) {
                    const int left = x & ~1;
                    v = nearestValue(pairMean(mean[left], mean[left + 1]));
                }
                line[x] = shown[size_t(v)];
            }
        }
    }
    found.palette = search_.palettes[qsizetype(bestPalette)].name;
    return {};
}

// Each machine pixel of a noisy picture with the mean of the eight around it.
std::vector<Finder::MixedPixel> Finder::mixedPixels(const ColourList &list) const
{
    const int width = machine_.width(), height = machine_.height();
    std::vector<Ycc> seen(size_t(width * height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            seen[size_t(y * width + x)] = yccOf(averaged_.pixel(x, y));
    ColourList lookUp = list; // its look-up moves a cursor
    std::vector<MixedPixel> pixels;
    pixels.reserve(seen.size());
    for (int y = 0; y < height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(machine_.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            Ycc around{0, 0, 0};
            int n = 0;
            for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, height - 1); ++ny)
                for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, width - 1); ++nx)
                    if (nx != x || ny != y) {
                        const Ycc &s = seen[size_t(ny * width + nx)];
                        around = {around.y + s.y, around.cb + s.cb, around.cr + s.cr};
                        ++n;
                    }
            pixels.push_back({lookUp.find(line[x]),
                              seen[size_t(y * width + x)],
                              {around.y / n, around.cb / n, around.cr / n}});
        }
    }
    return pixels;
}

// Compression keeps the brightness of every pixel but mixes its colour with its
// neighbours', so a colour met only in thin lines and small spots comes out drawn towards
// the colours around it, and may lie nearer to a palette colour of the same brightness and
// the next hue. Of the values near it (and the nearest), a colour takes the one that
// explains its pixels best as that value's colour mixed with what surrounds each of them;
// one that lies beyond the tolerance still fits no value. Gives how well all pixels are
// explained, in the units of distanceSquared.
qint64 Finder::unmixValues(const std::vector<MixedPixel> &pixels, const ColourList &list,
                           const Palette &palette, const std::vector<int> &values,
                           std::vector<int> &valueOf) const
{
    constexpr int tolerance = PaletteTolerance * PaletteTolerance;
    std::vector<std::vector<int>> candidates(list.colours.size());
    for (size_t c = 0; c < list.colours.size(); ++c) {
        int nearest = values[0];
        for (int v : values) {
            const int d = distanceSquared(list.colours[c], palette[size_t(v)]);
            if (d <= tolerance)
                candidates[c].push_back(v);
            if (d < distanceSquared(list.colours[c], palette[size_t(nearest)]))
                nearest = v;
        }
        if (candidates[c].empty())
            candidates[c].push_back(nearest);
    }
    std::vector<std::vector<double>> cost(list.colours.size());
    std::vector<std::vector<Ycc>> candidateYcc(list.colours.size());
    for (size_t c = 0; c < list.colours.size(); ++c) {
        cost[c].assign(candidates[c].size(), 0.0);
        for (int v : candidates[c])
            candidateYcc[c].push_back(yccOf(palette[size_t(v)]));
    }
    for (const MixedPixel &p : pixels)
        for (size_t k = 0; k < candidates[p.colour].size(); ++k)
            cost[p.colour][k] += mixedDistanceSquared(p.seen, candidateYcc[p.colour][k], p.around);
    double total = 0;
    for (size_t c = 0; c < candidates.size(); ++c) {
        const size_t k = size_t(std::min_element(cost[c].begin(), cost[c].end()) - cost[c].begin());
        total += cost[c][k];
        const int v = candidates[c][k];
        valueOf[c] = distanceSquared(list.colours[c], palette[size_t(v)]) <= tolerance ? v : -1;
    }
    return qint64(std::llround(total));
}

FoundOrRefused Finder::find()
{
    FoundOrRefused out;
    layout_ = layoutOf(image_.size());
    if (layout_.scale == 0) {
        out.problem =
            QStringLiteral("the picture is %1 x %2 pixels; a screen is 256 x 208 or 320 x 208 "
                           "pixels (32 or 40 columns), 336 x 240 as the emulator's screenshot "
                           "or 384 x 240 as its whole frame, or any of these at 2, 3 or 4 "
                           "times the size (512 x 416 or 640 x 416 as the view is rendered)")
                .arg(image_.width())
                .arg(image_.height());
        return out;
    }
    if (search_.columns && layout_.columns && *search_.columns != layout_.columns &&
        !search_.offset) {
        out.problem = QStringLiteral("the picture is %1 pixels wide, a screen of %2 columns, "
                                     "not %3")
                          .arg(image_.width())
                          .arg(layout_.columns)
                          .arg(*search_.columns);
        return out;
    }
    // Drawn when its blocks are whole and its colours few; the whole picture is counted
    // only when a block is not whole.
    const QString brokenBlock = readDrawn();
    ColourList colours;
    bool drawn = false;
    if (brokenBlock.isEmpty()) {
        colours = coloursOf(machine_, DrawnColours);
        drawn = colours.colours.size() <= size_t(DrawnColours);
    } else {
        drawn = coloursOf(image_, DrawnColours).colours.size() <= size_t(DrawnColours);
    }
    if (drawn && !brokenBlock.isEmpty()) {
        out.problem = brokenBlock;
        return out;
    }
    if (!drawn) {
        readNoisy();
        colours = coloursOf(machine_);
    }
    out.problem = place(out.screen, colours);
    if (out.problem.isEmpty())
        out.problem = matchPalette(out.screen);
    out.screen.machine = machine_;
    out.toolOption = toolOption_;
    return out;
}

} // namespace

FoundOrRefused findScreen(const QImage &picture, const ScreenSearch &search)
{
    return Finder(picture, search).find();
}

} // namespace glyphor
