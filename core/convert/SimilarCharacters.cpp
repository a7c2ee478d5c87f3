#include "SimilarCharacters.h"

#include "FontBuffer.h"
#include "RowSplit.h"
#include "View.h"

#include <algorithm>
#include <array>
#include <bit>
#include <unordered_map>

namespace glyphor {

namespace {

constexpr int MostPixels = 64;

// One character taken into another, as it is or as the other's inverse.
struct Merge
{
    int from;
    int into;
    bool inverse;
};

class Merger
{
public:
    Merger(const std::vector<quint64> &patterns, bool fourColour, int columns)
        : patterns_(patterns), fourColour_(fourColour), columns_(columns)
    {
        std::unordered_map<quint64, int> known;
        characterOf_.resize(patterns.size());
        for (size_t i = 0; i < patterns.size(); ++i) {
            const quint64 p = patterns[i];
            // In text mode a pattern and its inverse are one character, known by the lower.
            const auto [it, added] =
                known.try_emplace(fourColour ? p : std::min(p, ~p), int(keys_.size()));
            if (added) {
                keys_.push_back(it->first);
                cells_.push_back(0);
            }
            ++cells_[size_t(it->second)];
            characterOf_[i] = it->second;
        }
    }

    std::vector<quint64> merged()
    {
        orderMerges();
        const int count = int(keys_.size());
        // The fewer merges, the fewer pixels change; more merges never make a split fail.
        int fewest = std::max(count - 2 * CharsPerFont, 0), most = int(merges_.size());
        while (fewest < most) {
            const int middle = (fewest + most) / 2;
            if (fits(middle))
                most = middle;
            else
                fewest = middle + 1;
        }
        resolve(fewest);
        std::vector<quint64> out(patterns_.size());
        for (size_t i = 0; i < patterns_.size(); ++i) {
            const int k = characterOf_[i];
            const quint64 key = keys_[size_t(root_[size_t(k)])];
            const bool inverse = (patterns_[i] != keys_[size_t(k)]) != inverted_[size_t(k)];
            out[i] = inverse ? ~key : key;
        }
        return out;
    }

private:
    const std::vector<quint64> &patterns_;
    bool fourColour_;
    int columns_;
    std::vector<quint64> keys_;    // per character: its pattern (text mode: the lower form)
    std::vector<int> cells_;       // per character: the cells that show it
    std::vector<int> characterOf_; // per cell
    std::vector<Merge> merges_;    // in order, down to what one font holds
    std::vector<int> root_;        // per character, after some merges: what it became
    std::vector<bool> inverted_;   // and whether as that one's inverse

    // Merges keep the survivor's pattern, so the distance of two characters that are
    // still there never changes: one pass over the pairs, the closest first, gives the
    // order in which the closest pair left is merged.
    void orderMerges()
    {
        const int count = int(keys_.size());
        std::array<std::vector<std::pair<int, int>>, MostPixels + 1> byDistance;
        for (int a = 0; a < count; ++a)
            for (int b = a + 1; b < count; ++b)
                byDistance[size_t(distance(a, b))].emplace_back(a, b);
        std::vector<bool> gone(keys_.size());
        std::vector<int> cells = cells_;
        int left = count;
        for (const auto &pairs : byDistance) {
            for (auto [a, b] : pairs) {
                if (left <= CharsPerFont)
                    return;
                if (gone[size_t(a)] || gone[size_t(b)])
                    continue;
                // The one on fewer cells goes; of two on as many, the later.
                if (cells[size_t(b)] > cells[size_t(a)])
                    std::swap(a, b);
                merges_.push_back({b, a, asInverse(b, a)});
                gone[size_t(b)] = true;
                cells[size_t(a)] += cells[size_t(b)];
                --left;
            }
        }
    }

    bool asInverse(int from, int into) const
    {
        const quint64 a = keys_[size_t(from)], b = keys_[size_t(into)];
        return !fourColour_ &&
               differingPixels(a, ~b, false) < differingPixels(a, b, false);
    }

    int distance(int a, int b) const
    {
        const quint64 x = keys_[size_t(a)], y = keys_[size_t(b)];
        const int same = differingPixels(x, y, fourColour_);
        return fourColour_ ? same : std::min(same, differingPixels(x, ~y, false));
    }

    // From the last merge back, each merged character follows what its survivor became.
    void resolve(int merges)
    {
        root_.resize(keys_.size());
        inverted_.assign(keys_.size(), false);
        for (size_t k = 0; k < keys_.size(); ++k)
            root_[k] = int(k);
        for (int m = merges - 1; m >= 0; --m) {
            const Merge &merge = merges_[size_t(m)];
            root_[size_t(merge.from)] = root_[size_t(merge.into)];
            inverted_[size_t(merge.from)] = merge.inverse != inverted_[size_t(merge.into)];
        }
    }

    bool fits(int merges)
    {
        resolve(merges);
        std::vector<int> number(keys_.size(), -1);
        int count = 0;
        std::array<std::vector<int>, ViewRows> rows;
        for (size_t i = 0; i < patterns_.size(); ++i) {
            int &n = number[size_t(root_[size_t(characterOf_[i])])];
            if (n < 0)
                n = count++;
            rows[i / size_t(columns_)].push_back(n);
        }
        for (auto &row : rows) {
            std::sort(row.begin(), row.end());
            row.erase(std::unique(row.begin(), row.end()), row.end());
        }
        return splitRows(rows, count).fits();
    }
};

} // namespace

int differingPixels(quint64 a, quint64 b, bool fourColour)
{
    const quint64 d = a ^ b;
    if (!fourColour)
        return std::popcount(d);
    // A four-colour pixel is a pair of bits; it differs when either bit does.
    return 2 * std::popcount((d | d >> 1) & 0x5555555555555555ULL);
}

std::vector<quint64> mergeSimilarCharacters(const std::vector<quint64> &patterns,
                                            bool fourColour, int columns)
{
    return Merger(patterns, fourColour, columns).merged();
}

} // namespace glyphor
