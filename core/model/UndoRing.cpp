#include "UndoRing.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace glyphor {

namespace {

// Half a megabyte of slots, most of which a session never fills: taken zeroed from the
// system, their pages are mapped only as snapshots are written, not all at the start.
template <typename Slots> Slots *zeroedSlots()
{
    void *memory = std::calloc(1, sizeof(Slots));
    if (!memory)
        throw std::bad_alloc();
    return static_cast<Slots *>(memory);
}

} // namespace

void UndoRing::FreeSnapshots::operator()(Snapshots *memory) const
{
    std::free(memory);
}

UndoRing::UndoRing() : snapshots(zeroedSlots<Snapshots>())
{
    reset();
}

void UndoRing::reset()
{
    currentSlot = 0;
    generations.fill(-1);
    for (auto &step : steps)
        step.reset();
}

void UndoRing::addSnapshot(const FontBuffer &fonts, bool difference)
{
    if (!difference)
        return;
    const quint16 old = currentSlot;
    currentSlot = quint16((old + 1) % UsedSlots);
    (*snapshots)[currentSlot] = fonts;
    generations[currentSlot] = generations[old] + 1;
    generations[nextIndex()] = -1;
    steps[currentSlot].reset();
    steps[nextIndex()].reset();
}

void UndoRing::retakeSnapshot(const FontBuffer &fonts)
{
    (*snapshots)[currentSlot] = fonts;
    generations[currentSlot] += 1;
    generations[nextIndex()] = -1;
    // Nothing lies before the first state, so nothing is given back.
    steps[currentSlot].reset();
    steps[nextIndex()].reset();
}

void UndoRing::keepStep(UndoStep step)
{
    steps[currentSlot] = std::make_unique<UndoStep>(std::move(step));
}

bool UndoRing::snapshotIfChanged(const FontBuffer &fonts)
{
    const bool differs = fonts != (*snapshots)[currentSlot];
    addSnapshot(fonts, differs);
    return differs;
}

bool UndoRing::characterEdited(const FontBuffer &fonts, quint16 selected) const
{
    // Stepping back from cell 0 asks about 65535 before it wraps; no cell, no edit.
    if (selected >= CellCount)
        return false;
    const int o = characterOffset(selected);
    return std::memcmp(fonts.data() + o, (*snapshots)[currentSlot].data() + o, CharBytes) != 0;
}

void UndoRing::stepBack(FontBuffer &fonts, quint16 selected)
{
    // Saving the edit first moves currentSlot, so previousIndex must follow. From slot 3 the edit
    // goes to 4 and the step returns to 3, leaving 4 for stepForward.
    if (characterEdited(fonts, selected))
        addSnapshot(fonts, true);
    const quint16 p = previousIndex();
    fonts = (*snapshots)[p];
    currentSlot = p;
}

bool UndoRing::stepForward(FontBuffer &fonts)
{
    const quint16 n = nextIndex();
    if (generations[n] == -1)
        return false;
    fonts = (*snapshots)[n];
    currentSlot = n;
    return true;
}

quint16 UndoRing::previousIndex() const
{
    return currentSlot == 0 ? quint16(UsedSlots - 1) : quint16(currentSlot - 1);
}

UndoButtonState undoButtonState(const UndoRing &ring, bool edited)
{
    const qint32 next = ring.generation(ring.nextIndex());
    const qint32 prev = ring.generation(ring.previousIndex());
    const qint32 current = ring.generation(ring.index());
    return {edited || (prev >= 0 && prev < current), next != -1 && !edited};
}

} // namespace glyphor
