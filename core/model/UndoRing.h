#pragma once

#include "FontBuffer.h"
#include "UndoStep.h"

#include <array>
#include <memory>

namespace glyphor {

// A fixed ring of whole font-buffer snapshots. 251 slots exist but only 0..249 take part;
// each snapshot carries a generation number and the slot after the newest is always
// marked empty (-1), which separates the newest snapshot from the oldest. A snapshot whose
// step changed more than the fonts keeps that step with it, and loses it with its slot.
class UndoRing
{
public:
    static constexpr int SlotCount = 251;
    static constexpr int UsedSlots = 250;

    UndoRing();
    void reset(); // index 0, every slot empty

    // A new snapshot in the next slot when `difference`; otherwise nothing.
    void addSnapshot(const FontBuffer &fonts, bool difference);
    // The start-up snapshot: rewrites the current slot, one generation higher.
    void retakeSnapshot(const FontBuffer &fonts);
    // A snapshot when any byte differs from the current slot; true when one was taken.
    bool snapshotIfChanged(const FontBuffer &fonts);
    // The step that led to the current snapshot changed more than the fonts.
    void keepStep(UndoStep step);
    // The step that led to the snapshot in `slot`, when it changed more than the fonts.
    const UndoStep *stepTo(int slot) const { return steps[size_t(slot)].get(); }
    // Whether the selected character's 8 bytes differ from the current slot.
    bool characterEdited(const FontBuffer &fonts, quint16 selected) const;

    // Steps back one snapshot, first keeping a pending edit of the selected character.
    void stepBack(FontBuffer &fonts, quint16 selected);
    // Steps forward one snapshot; false when there is none.
    bool stepForward(FontBuffer &fonts);

    quint16 previousIndex() const;
    quint16 nextIndex() const { return quint16((currentSlot + 1) % UsedSlots); }
    quint16 index() const { return currentSlot; }
    qint32 generation(int slot) const { return generations[size_t(slot)]; }
    const FontBuffer &snapshot(int slot) const { return (*snapshots)[size_t(slot)]; }

private:
    using Snapshots = std::array<FontBuffer, SlotCount>;
    struct FreeSnapshots
    {
        void operator()(Snapshots *memory) const;
    };
    std::unique_ptr<Snapshots, FreeSnapshots> snapshots;
    std::array<qint32, SlotCount> generations{};
    std::array<std::unique_ptr<UndoStep>, SlotCount> steps;
    quint16 currentSlot = 0;
};

struct UndoButtonState
{
    bool undo = false;
    bool redo = false;
    bool operator==(const UndoButtonState &) const = default;
};

// Redo only from an unedited state with a newer snapshot; undo with a pending edit or an
// older snapshot.
UndoButtonState undoButtonState(const UndoRing &ring, bool edited);

} // namespace glyphor
