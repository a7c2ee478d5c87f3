#include "FontPanelPart.h"

#include "Duplicates.h"
#include "EditorDocument.h"
#include "FontPanel.h"
#include "HexText.h"
#include "ImageView.h"
#include "MainLayout.h"
#include "Overlays.h"

#include <QCheckBox>
#include <QLabel>
#include <QTimer>

using namespace glyphor;

FontPanelPart::FontPanelPart(EditorDocument &editor, const MainControls &c, Overlays &frames)
    : editor(editor), frames(frames), I_fn(c.I_fn), cb_dupes(c.cb_dupes), l_char(c.l_char),
      TimerDuplicates(c.TimerDuplicates)
{
}

const QImage &FontPanelPart::image() const
{
    return I_fn->image();
}

QImage &FontPanelPart::image()
{
    return I_fn->image();
}

QPoint FontPanelPart::imageTopLeft() const
{
    return I_fn->imageTopLeft();
}

void FontPanelPart::update()
{
    I_fn->update();
}

void FontPanelPart::RedrawSet()
{
    ::RedrawSet(I_fn->image(), editor.data().ft, editor.registerColors(), editor.data().gfx);
    I_fn->update();
}

QRect FontPanelPart::DoChar()
{
    const QRect changed = redrawCharCells(I_fn->image(), editor.data().ft, editor.selected(),
                                          editor.registerColors(), editor.data().gfx);
    I_fn->update();
    return changed;
}

void FontPanelPart::showSelection()
{
    const int index = editor.selected();
    frames.Shape1.rect.moveTopLeft(cellCorner(index) - QPoint(2, 2));
    const int code = characterCode(index);
    l_char->setText(QStringLiteral("Char: Font %1 $%2 #%3")
                        .arg(fontNumber(index))
                        .arg(hexByte(quint8(code)))
                        .arg(code));
    l_char->adjustSize();
    I_fn->update();
}

std::optional<int> FontPanelPart::cellAt(int x, int y)
{
    if (x >= PanelWidth || y >= PanelHeight)
        return std::nullopt;
    return x / CellSize + y / CellSize * PanelColumns;
}

void FontPanelPart::CheckDuplicate()
{
    if (!cb_dupes->isChecked() || !cb_dupes->isEnabled())
        return;
    const quint16 selected = editor.selected();
    duplicateCharacterIndex = selected;
    if (FindDuplicateChar(editor.data().ft, selected, duplicateCharacterIndex) == selected)
        hideDuplicateMarker();
    else
        TimerDuplicates->start();
}

void FontPanelPart::TimerDuplicatesTimer()
{
    const quint16 selected = editor.selected();
    const int r = FindDuplicateChar(editor.data().ft, selected, duplicateCharacterIndex);
    if (r == selected)
        return;
    duplicateCharacterIndex = quint16(r);
    frames.ShapeDupes.rect.moveTopLeft(cellCorner(r) - QPoint(2, 2));
    frames.ShapeDupes.visible = true;
    I_fn->update();
}

void FontPanelPart::cb_dupesClick()
{
    if (cb_dupes->isChecked())
        CheckDuplicate();
    else
        hideDuplicateMarker();
}

void FontPanelPart::enableDuplicates(bool enabled)
{
    cb_dupes->setEnabled(enabled);
    if (enabled) {
        CheckDuplicate();
    } else {
        TimerDuplicates->stop();
        frames.ShapeDupes.visible = false;
    }
}

void FontPanelPart::hideDuplicateMarker()
{
    TimerDuplicates->stop();
    frames.ShapeDupes.visible = false;
    I_fn->update();
}
