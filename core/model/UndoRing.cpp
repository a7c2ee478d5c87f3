#include "UndoRing.h"

#include <cstring>

namespace glyphor {

UndoRing::UndoRing() : undoBuffer(std::make_unique<std::array<FontBuffer, SlotCount>>())
{
    reset();
}

void UndoRing::reset()
{
    undoBufferIndex = 0;
    undoBufferFlags.fill(-1);
}

void UndoRing::Add2Undo(const FontBuffer &ft, bool difference)
{
    if (!difference)
        return;
    const quint16 old = undoBufferIndex;
    undoBufferIndex = quint16((old + 1) % UsedSlots);
    (*undoBuffer)[undoBufferIndex] = ft;
    undoBufferFlags[undoBufferIndex] = undoBufferFlags[old] + 1;
    undoBufferFlags[nextIndex()] = -1;
}

void UndoRing::Add2UndoInitial(const FontBuffer &ft)
{
    (*undoBuffer)[undoBufferIndex] = ft;
    undoBufferFlags[undoBufferIndex] += 1;
    undoBufferFlags[nextIndex()] = -1;
}

bool UndoRing::fullDifferenceScan(const FontBuffer &ft)
{
    const bool differs = ft != (*undoBuffer)[undoBufferIndex];
    Add2Undo(ft, differs);
    return differs;
}

bool UndoRing::CharacterEdited(const FontBuffer &ft, quint16 selected) const
{
    // Stepping back from cell 0 asks about 65535 before it wraps; no cell, no edit.
    if (selected >= CellCount)
        return false;
    const int o = CharDataOffset(selected);
    return std::memcmp(ft.data() + o, (*undoBuffer)[undoBufferIndex].data() + o, CharBytes) != 0;
}

void UndoRing::Undo(FontBuffer &ft, quint16 selected)
{
    if (CharacterEdited(ft, selected))
        Add2Undo(ft, true);
    const quint16 p = GetPrevUndoIndex();
    ft = (*undoBuffer)[p];
    undoBufferIndex = p;
}

bool UndoRing::Redo(FontBuffer &ft)
{
    const quint16 n = nextIndex();
    if (undoBufferFlags[n] == -1)
        return false;
    ft = (*undoBuffer)[n];
    undoBufferIndex = n;
    return true;
}

quint16 UndoRing::GetPrevUndoIndex() const
{
    return undoBufferIndex == 0 ? quint16(UsedSlots - 1) : quint16(undoBufferIndex - 1);
}

UndoButtonState UpdateUndoButtons(const UndoRing &ring, bool edited)
{
    const qint32 next = ring.flag(ring.nextIndex());
    const qint32 prev = ring.flag(ring.GetPrevUndoIndex());
    const qint32 current = ring.flag(ring.index());
    return {edited || (prev >= 0 && prev < current), next != -1 && !edited};
}

} // namespace glyphor
