#include "RowSplit.h"

#include <algorithm>
#include <bitset>
#include <cstdlib>
#include <utility>

namespace glyphor {

namespace {

using Rows = std::array<std::vector<int>, ViewRows>;
using Fonts = std::array<quint8, ViewRows>; // 0: font 1, 1: font 2

// Overflow first, then the characters both fonts need together, then rows in font 2.
qint64 costOf(const std::array<int, 2> &size, int secondRows)
{
    const int overflow =
        std::max(size[0] - CharsPerFont, 0) + std::max(size[1] - CharsPerFont, 0);
    return qint64(overflow) << 24 | qint64(size[0] + size[1]) << 8 | secondRows;
}

// Two orders compared: the lower cost, then font 1 higher up the screen.
bool better(qint64 cost, const Fonts &fonts, qint64 otherCost, const Fonts &other)
{
    return cost != otherCost ? cost < otherCost : fonts < other;
}

// A split with, per font, how many of its rows show each character, so that moving a
// row costs only that row's characters.
class Split
{
public:
    Split(const Rows &rows, int count, const Fonts &fonts) : rows_(&rows), fonts_(fonts)
    {
        for (auto &u : uses_)
            u.assign(size_t(count), 0);
        for (int r = 0; r < ViewRows; ++r) {
            secondRows_ += fonts_[size_t(r)];
            for (int k : rows[size_t(r)])
                size_[fonts_[size_t(r)]] += uses_[fonts_[size_t(r)]][size_t(k)]++ == 0;
        }
    }

    const Fonts &fonts() const { return fonts_; }
    const std::array<int, 2> &sizes() const { return size_; }
    qint64 cost() const { return costOf(size_, secondRows_); }

    qint64 costAfterMove(int r) const
    {
        const int from = fonts_[size_t(r)], to = 1 - from;
        std::array<int, 2> size = size_;
        for (int k : (*rows_)[size_t(r)]) {
            size[size_t(from)] -= uses_[size_t(from)][size_t(k)] == 1;
            size[size_t(to)] += uses_[size_t(to)][size_t(k)] == 0;
        }
        return costOf(size, secondRows_ + (to == 1 ? 1 : -1));
    }

    void move(int r)
    {
        const int from = fonts_[size_t(r)], to = 1 - from;
        for (int k : (*rows_)[size_t(r)]) {
            size_[size_t(from)] -= --uses_[size_t(from)][size_t(k)] == 0;
            size_[size_t(to)] += uses_[size_t(to)][size_t(k)]++ == 0;
        }
        fonts_[size_t(r)] = quint8(to);
        secondRows_ += to == 1 ? 1 : -1;
    }

    void moveTo(const Fonts &fonts)
    {
        for (int r = 0; r < ViewRows; ++r)
            if (fonts_[size_t(r)] != fonts[size_t(r)])
                move(r);
    }

private:
    const Rows *rows_;
    Fonts fonts_;
    std::array<std::vector<quint8>, 2> uses_;
    std::array<int, 2> size_{};
    int secondRows_ = 0;
};

// Passes in the manner of Kernighan and Lin: every row moves once, the best move first even
// when it costs, and the pass keeps the best split it passed through. Climbs out of the
// plateaus where no single move helps, such as a screen of two themes split top and bottom.
void improve(Split &split)
{
    while (true) {
        const qint64 start = split.cost();
        Fonts best = split.fonts();
        qint64 bestCost = start;
        std::array<bool, ViewRows> moved{};
        for (int step = 0; step < ViewRows; ++step) {
            int pick = -1;
            qint64 pickCost = 0;
            for (int r = 0; r < ViewRows; ++r) {
                if (moved[size_t(r)])
                    continue;
                const qint64 c = split.costAfterMove(r);
                if (pick < 0 || c < pickCost) {
                    pick = r;
                    pickCost = c;
                }
            }
            split.move(pick);
            moved[size_t(pick)] = true;
            if (better(split.cost(), split.fonts(), bestCost, best)) {
                bestCost = split.cost();
                best = split.fonts();
            }
        }
        split.moveTo(best);
        if (bestCost >= start)
            return;
    }
}

// Two rows that share the fewest characters seed the two fonts; then, again and again, the
// row that cares most which font it joins joins the cheaper one.
Fonts grown(const Rows &rows, int count, int seed1, int seed2)
{
    std::array<std::vector<bool>, 2> has{std::vector<bool>(size_t(count)),
                                         std::vector<bool>(size_t(count))};
    std::array<int, 2> size{};
    int secondRows = 0;
    Fonts fonts{};
    std::array<bool, ViewRows> placed{};
    const auto place = [&](int r, int font) {
        placed[size_t(r)] = true;
        fonts[size_t(r)] = quint8(font);
        secondRows += font;
        for (int k : rows[size_t(r)]) {
            size[size_t(font)] += !has[size_t(font)][size_t(k)];
            has[size_t(font)][size_t(k)] = true;
        }
    };
    const auto costJoining = [&](int r, int font) {
        std::array<int, 2> after = size;
        for (int k : rows[size_t(r)])
            after[size_t(font)] += !has[size_t(font)][size_t(k)];
        return costOf(after, secondRows + font);
    };
    place(seed1, 0);
    place(seed2, 1);
    for (int step = 2; step < ViewRows; ++step) {
        int pick = -1, font = 0;
        qint64 care = -1;
        for (int r = 0; r < ViewRows; ++r) {
            if (placed[size_t(r)])
                continue;
            const qint64 c1 = costJoining(r, 0), c2 = costJoining(r, 1);
            if (std::abs(c1 - c2) > care) {
                care = std::abs(c1 - c2);
                pick = r;
                font = c2 < c1 ? 1 : 0;
            }
        }
        place(pick, font);
    }
    return fonts;
}

// The row pairs that share the fewest characters, the larger pair first.
std::vector<std::pair<int, int>> seedPairs(const Rows &rows, int count, size_t wanted)
{
    struct Pair
    {
        int shared, together, first, second;
    };
    std::vector<Pair> pairs;
    std::vector<int> in(size_t(count), -1);
    for (int a = 0; a < ViewRows; ++a) {
        for (int k : rows[size_t(a)])
            in[size_t(k)] = a;
        for (int b = a + 1; b < ViewRows; ++b) {
            int shared = 0;
            for (int k : rows[size_t(b)])
                shared += in[size_t(k)] == a;
            const int together = int(rows[size_t(a)].size() + rows[size_t(b)].size()) - shared;
            pairs.push_back({shared, together, a, b});
        }
    }
    std::sort(pairs.begin(), pairs.end(), [](const Pair &x, const Pair &y) {
        if (x.shared != y.shared)
            return x.shared < y.shared;
        if (x.together != y.together)
            return x.together > y.together;
        return std::pair(x.first, x.second) < std::pair(y.first, y.second);
    });
    std::vector<std::pair<int, int>> seeds;
    for (size_t i = 0; i < std::min(wanted, pairs.size()); ++i)
        seeds.emplace_back(pairs[i].first, pairs[i].second);
    return seeds;
}

// The best split by search over the rows' distinct sets of characters: rows that show the
// same set always share a font in the best split, since moving one to its twin's font
// costs nothing and moves it out of font 2 or up into font 1. A branch ends as soon as a
// font overflows, or when even the characters no font holds yet, each counted once,
// cannot beat the best split met; `best` comes in as the passes' split.
class ExactSearch
{
public:
    using Set = std::bitset<2 * CharsPerFont>;

    ExactSearch(const Rows &rows, Fonts &best, qint64 &bestCost) : best_(best), bestCost_(bestCost)
    {
        for (int r = 0; r < ViewRows; ++r) {
            Set set;
            for (int k : rows[size_t(r)])
                set.set(size_t(k));
            const auto same = std::find(sets_.begin(), sets_.end(), set);
            if (same == sets_.end()) {
                sets_.push_back(set);
                members_.push_back({r});
            } else {
                members_[size_t(same - sets_.begin())].push_back(r);
            }
        }
        // The largest sets first: they decide most.
        std::vector<size_t> order(sets_.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) {
            return sets_[a].count() > sets_[b].count();
        });
        std::vector<Set> sets;
        std::vector<std::vector<int>> members;
        for (size_t i : order) {
            sets.push_back(sets_[i]);
            members.push_back(members_[i]);
        }
        sets_ = sets;
        members_ = members;
        rest_.assign(sets_.size() + 1, Set());
        for (size_t i = sets_.size(); i-- > 0;)
            rest_[i] = rest_[i + 1] | sets_[i];
    }

    void run() { place(0); }

private:
    Fonts &best_;
    qint64 &bestCost_;
    std::vector<Set> sets_;
    std::vector<std::vector<int>> members_;
    std::vector<Set> rest_; // rest_[i]: the characters of sets i and after
    std::array<Set, 2> held_;
    Fonts fonts_{};
    int secondRows_ = 0;

    void place(size_t i)
    {
        const int sizes[2] = {int(held_[0].count()), int(held_[1].count())};
        if (sizes[0] > CharsPerFont || sizes[1] > CharsPerFont)
            return;
        const int unheld = int((rest_[i] & ~(held_[0] | held_[1])).count());
        // The least this branch can cost, without overflow: the characters so far and the
        // new ones once.
        if ((qint64(sizes[0] + sizes[1] + unheld) << 8 | secondRows_) > bestCost_)
            return;
        if (i == sets_.size()) {
            const qint64 cost = costOf({sizes[0], sizes[1]}, secondRows_);
            if (better(cost, fonts_, bestCost_, best_)) {
                bestCost_ = cost;
                best_ = fonts_;
            }
            return;
        }
        const std::array<Set, 2> before = held_;
        for (int font = 0; font < 2; ++font) {
            held_[size_t(font)] |= sets_[i];
            for (int r : members_[i])
                fonts_[size_t(r)] = quint8(font);
            secondRows_ += font * int(members_[i].size());
            place(i + 1);
            secondRows_ -= font * int(members_[i].size());
            held_ = before;
        }
        for (int r : members_[i])
            fonts_[size_t(r)] = 0;
    }
};

} // namespace

RowSplit splitRows(const Rows &rows, int count)
{
    Fonts best{};
    Split split(rows, count, best);
    if (split.sizes()[0] > CharsPerFont) {
        // Font 2 as one band of rows, the three cheapest bands; and splits grown from seeds.
        std::vector<std::pair<qint64, Fonts>> bands;
        for (int top = 0; top < ViewRows; ++top) {
            for (int end = top + 1; end <= ViewRows; ++end) {
                Fonts fonts{};
                std::fill(fonts.begin() + top, fonts.begin() + end, quint8(1));
                split.moveTo(fonts);
                bands.emplace_back(split.cost(), fonts);
            }
        }
        std::sort(bands.begin(), bands.end());
        std::vector<Fonts> starts;
        for (size_t i = 0; i < 3; ++i)
            starts.push_back(bands[i].second);
        for (const auto &[a, b] : seedPairs(rows, count, 3))
            starts.push_back(grown(rows, count, a, b));
        qint64 bestCost = -1;
        for (const Fonts &start : starts) {
            split.moveTo(start);
            improve(split);
            if (bestCost < 0 || better(split.cost(), split.fonts(), bestCost, best)) {
                bestCost = split.cost();
                best = split.fonts();
            }
        }
        // The passes' split bounds the search; when no split fits, theirs is reported.
        ExactSearch(rows, best, bestCost).run();
        split.moveTo(best);
    }
    RowSplit done;
    for (int r = 0; r < ViewRows; ++r)
        done.secondFont[size_t(r)] = best[size_t(r)] == 1;
    done.characters = split.sizes();
    return done;
}

} // namespace glyphor
