#include "EditorDocument.h"

#include "CarriedFiles.h"
#include "CharMatrix.h"
#include "FileNames.h"
#include "ScreenPicture.h"
#include "ViewOutput.h"
#include "ViewReader.h"

#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace glyphor {

EditorDocument::EditorDocument(QObject *parent) : QObject(parent) {}

bool EditorDocument::selectedCharacterEdited() const
{
    return undo.characterEdited(doc.fonts, selectedIndex);
}

UndoButtonState EditorDocument::undoAvailability() const
{
    return undoButtonState(undo, selectedCharacterEdited());
}

void EditorDocument::snapshotPendingEdit()
{
    if (selectedCharacterEdited())
        undo.addSnapshot(doc.fonts, true);
}

void EditorDocument::snapshotAnyChange()
{
    undo.snapshotIfChanged(doc.fonts);
}

void EditorDocument::keepLoadStep(quint16 slotBefore, Document before, UndoParts parts)
{
    if (undo.index() != slotBefore)
        undo.keepStep({parts, std::move(before), doc});
}

DocumentChanges EditorDocument::giveBack(const Document &from, UndoParts parts)
{
    restoreParts(doc, from, parts);
    DocumentChanges what;
    if (parts & UndoPart::FontNames)
        what |= DocumentChange::FontNames;
    if (parts & UndoPart::Cells)
        what |= DocumentChange::Cells | DocumentChange::LineFonts | DocumentChange::Duplicates;
    if (parts & UndoPart::Screen)
        what |= DocumentChange::Registers | DocumentChange::Mode | DocumentChange::Width |
                DocumentChange::Selection | DocumentChange::Duplicates;
    return what;
}

void EditorDocument::startEmpty(const QString &workingFolder)
{
    undo.reset();
    doc.lineFonts.fill(1);
    doc.workingFolder = workingFolder;
}

void EditorDocument::takeInitialSnapshot()
{
    undo.retakeSnapshot(doc.fonts);
    say({});
}

Result<FontLoad> EditorDocument::startFromFonts(const QString &fontFile1, const QString &fontFile2)
{
    Document started = doc;
    setDefaultRegisters(started.registers);
    applyLuminanceRule(started.registers);
    Result<FontLoad> loaded = glyphor::loadFont(started, fontFile1, FontSlot::Font1);
    if (!loaded)
        return loaded;
    started.fontFile2 = fontFile2;
    // Font 2 comes from its file when there is one, otherwise it is the standard character
    // set the program carries; a file that cannot be read costs no more than font 2.
    const auto takeCarriedFont2 = [&started] {
        const FontBuffer carried = carriedDefaultFonts();
        std::copy(carried.begin() + FontBytes, carried.end(), started.fonts.begin() + FontBytes);
    };
    if (QFileInfo::exists(fontFile2)) {
        const Result<FontLoad> second = glyphor::loadFont(started, fontFile2, FontSlot::Font2);
        if (second) {
            for (const Message &warning : second.warnings())
                loaded.warn(warning);
        } else {
            takeCarriedFont2();
            loaded.warn(Message::naming(second.error().text +
                                        QStringLiteral(". Font 2 is the standard character set.")));
        }
    } else {
        takeCarriedFont2();
    }
    writeStartingView(started.viewCells, started.lineFonts);
    doc = std::move(started);
    say(DocumentChange::FontNames | DocumentChange::AllCharacters | DocumentChange::Registers |
        DocumentChange::LineFonts | DocumentChange::Duplicates);
    return loaded;
}

Result<FontLoad> EditorDocument::startFromDualFont(const QString &fileName)
{
    Result<FontLoad> loaded = glyphor::loadFont(doc, fileName, FontSlot::Dual);
    if (!loaded)
        return loaded;
    setDefaultRegisters(doc.registers);
    applyLuminanceRule(doc.registers);
    writeStartingView(doc.viewCells, doc.lineFonts);
    say(DocumentChange::FontNames | DocumentChange::AllCharacters | DocumentChange::Registers |
        DocumentChange::LineFonts | DocumentChange::Duplicates);
    return loaded;
}

void EditorDocument::nameFont2BesideView(const QString &viewFileName, const QString &fontFileName)
{
    doc.fontFile2 = folderPart(viewFileName) + fontFileName;
    doc.confinedFolder2 = QFileInfo(doc.fontFile2).absolutePath();
    // The caption names the file that Save 2 now writes.
    say(DocumentChange::FontNames);
}

void EditorDocument::startFromCarriedView(const QString &fileName)
{
    takeViewFile(parseViewFile(readCarriedFile(CarriedFile::DefaultView), fileName),
                 [] { return true; });
}

void EditorDocument::setWorkingFolder(const QString &folder)
{
    doc.workingFolder = folder;
}

void EditorDocument::setMegaCopyMode(bool on)
{
    if (on == megaCopyOn)
        return;
    megaCopyOn = on;
    if (on) {
        say(DocumentChange::MegaCopyMode);
        return;
    }
    snapshotPendingEdit();
    say(DocumentChange::MegaCopyMode | DocumentChange::Selection | DocumentChange::Duplicates);
}

void EditorDocument::select(int index)
{
    if (index < 0 || index >= CellCount)
        return;
    if (!megaCopyOn)
        snapshotPendingEdit();
    selectedIndex = quint16(index);
    say(megaCopyOn ? DocumentChanges(DocumentChange::Selection)
                   : DocumentChange::Selection | DocumentChange::Duplicates);
}

void EditorDocument::selectPrevious()
{
    moveSelection(-1);
}

void EditorDocument::selectNext()
{
    moveSelection(1);
}

void EditorDocument::moveSelection(int by)
{
    if (!megaCopyOn)
        snapshotPendingEdit();
    // Stepping back from cell 0 passes 65535, which no cell is, before it wraps to 511.
    selectedIndex = quint16(selectedIndex + by);
    snapshotPendingEdit();
    select(selectedIndex % CellCount);
}

void EditorDocument::step(int delta)
{
    // Before the first cell the selection stays in it, as a press left of the panel would.
    const int next = (int(selectedIndex) + (delta > 0 ? -1 : 1)) % CellCount;
    select(qMax(next, 0));
}

void EditorDocument::paintPixel(int column, int row, PaintButton button, bool rewrite,
                                quint8 activeColour)
{
    const int columns = doc.fourColour ? 4 : CharBytes;
    const bool drawable = !doc.fourColour || button != PaintButton::Left ||
                          (activeColour >= 1 && activeColour <= 4);
    if (column < 0 || column >= columns || row < 0 || row >= CharBytes || !drawable)
        return;
    quint8 &rowByte = doc.fonts[size_t(characterOffset(selectedIndex) + row)];
    QRect area;
    if (!doc.fourColour) {
        auto bits = byteToBits(rowByte);
        quint8 &bit = bits[size_t(column)];
        if (button == PaintButton::Left)
            bit = rewrite ? quint8(1 - bit) : 1;
        else if (button == PaintButton::Right)
            bit = 0;
        rowByte = bitsToByte(bits);
        area = QRect(2 * column, 2 * row, 2, 2);
    } else {
        // As registers: a pixel of value v shows register v + 1.
        auto values = byteToPixels(rowByte);
        quint8 reg = quint8(values[size_t(column)] + 1);
        if (button == PaintButton::Left)
            reg = rewrite && reg == activeColour ? 1 : activeColour;
        else if (button == PaintButton::Right)
            reg = 1;
        values[size_t(column)] = quint8(reg - 1);
        rowByte = pixelsToByte(values);
        area = QRect(4 * column, 2 * row, 4, 2);
    }
    say(DocumentChange::PaintedPixel | DocumentChange::Duplicates, area);
}

TransformOutcome EditorDocument::transform(Transform op)
{
    const TransformOutcome outcome = transformCharacter(doc.fonts, selectedIndex, op, doc.fourColour);
    if (outcome == TransformOutcome::Applied)
        say(DocumentChange::SelectedCharacter | DocumentChange::Duplicates);
    else if (outcome == TransformOutcome::Skipped)
        say(DocumentChange::Duplicates);
    return outcome;
}

void EditorDocument::recolour(int firstValue, int secondValue)
{
    if (firstValue < 0 || firstValue > 3 || secondValue < 0 || secondValue > 3)
        return;
    CharacterPixels m = characterPixels(doc.fonts, selectedIndex);
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 8; ++y) {
            quint8 &v = m.at(x, y);
            if (v == firstValue)
                v = quint8(secondValue);
            else if (v == secondValue)
                v = quint8(firstValue);
        }
    }
    setCharacterPixels(doc.fonts, m, selectedIndex);
    // Recolouring leaves the duplicate marker where it was.
    say(DocumentChange::SelectedCharacter);
}

Status EditorDocument::restoreCharacter(const QString &fileName)
{
    return restored(glyphor::restoreCharacter(doc, fileName, selectedIndex));
}

Status EditorDocument::restoreDefaultCharacter(const QString &programFolder)
{
    return restored(glyphor::restoreDefaultCharacter(doc, programFolder, selectedIndex));
}

Status EditorDocument::restored(Status outcome)
{
    if (!outcome)
        return outcome;
    snapshotPendingEdit();
    say(DocumentChange::SelectedCharacter | DocumentChange::Selection | DocumentChange::Duplicates);
    return success();
}

Status EditorDocument::pasteCharacter(const ClipboardBlock &block)
{
    if (Status pasted = glyphor::pasteCharacter(doc.fonts, selectedIndex, block); !pasted)
        return pasted;
    snapshotPendingEdit();
    selectedIndex = selectedIndex % CellCount;
    say(DocumentChange::SelectedCharacter | DocumentChange::Selection | DocumentChange::Duplicates);
    return success();
}

void EditorDocument::recordPendingChanges()
{
    snapshotAnyChange();
    say({});
}

Status EditorDocument::pasteBlockIntoFonts(const ClipboardBlock &block, QPoint target)
{
    quint16 last = selectedIndex;
    const Result<std::vector<quint16>> pasted = pasteBlockToFont(doc.fonts, block, target, last);
    if (!pasted)
        return pasted.error();
    selectedIndex = last;
    snapshotAnyChange();
    say(DocumentChange::AllCharacters | DocumentChange::SelectedCharacter |
        DocumentChange::Selection | DocumentChange::Duplicates);
    return success();
}

Status EditorDocument::pasteBlockIntoView(const ClipboardBlock &block, QPoint target)
{
    if (Status pasted = pasteBlockToView(doc.viewCells, block, target); !pasted)
        return pasted;
    say(DocumentChange::Cells | DocumentChange::Duplicates);
    return success();
}

void EditorDocument::placeSelectedCharacter(int column, int row)
{
    if (column < 0 || column >= ViewColumns || row < 0 || row >= ViewRows)
        return;
    doc.viewCells[size_t(viewCell(column, row))] = quint8(characterCode(selectedIndex));
    say(DocumentChange::Cells, QRect(column, row, 1, 1));
}

void EditorDocument::toggleLineFont(int row)
{
    if (row < 0 || row >= ViewRows)
        return;
    doc.lineFonts[size_t(row)] = switchedLineFont(doc.lineFonts, row);
    say(DocumentChange::LineFonts);
}

void EditorDocument::setFortyColumns(bool forty)
{
    doc.fortyColumns = forty;
    say(DocumentChange::Width);
}

void EditorDocument::clearView()
{
    doc.clearView();
    say(DocumentChange::Cells | DocumentChange::LineFonts);
}

CompactionReport EditorDocument::compact()
{
    Compaction compacted = glyphor::compactCharacters(doc, false);
    if (compacted.document == doc)
        return compacted.report;
    // A pending edit of the selected character stays a step of its own.
    snapshotPendingEdit();
    const quint16 slotBefore = undo.index();
    Document before = std::exchange(doc, std::move(compacted.document));
    // The merged characters keep their bytes: the step is one of the cells alone.
    undo.addSnapshot(doc.fonts, true);
    keepLoadStep(slotBefore, std::move(before), UndoPart::Cells);
    say(DocumentChange::Cells);
    return compacted.report;
}

void EditorDocument::setRegister(int reg, quint8 value)
{
    if (reg < 0 || reg >= int(doc.registers.size()))
        return;
    // The luminance rule keeps register 0's hue that of register 1.
    doc.registers[size_t(reg)] = value;
    glyphor::applyLuminanceRule(doc.registers);
    say(DocumentChange::Registers);
}

void EditorDocument::restoreDefaultColours()
{
    setDefaultRegisters(doc.registers);
    glyphor::applyLuminanceRule(doc.registers);
    if (!megaCopyOn)
        snapshotPendingEdit();
    say(DocumentChange::Registers | DocumentChange::Mode | DocumentChange::Selection |
        DocumentChange::Duplicates);
}

void EditorDocument::setPalette(const Palette &palette)
{
    doc.palette = palette;
    say(DocumentChange::Palette | DocumentChange::Registers);
}

void EditorDocument::setFourColourMode(bool fourColour)
{
    doc.fourColour = fourColour;
    if (!megaCopyOn)
        snapshotPendingEdit();
    say(DocumentChange::Mode | DocumentChange::Selection | DocumentChange::Duplicates);
}

Result<FontLoad> EditorDocument::loadFont(const QString &fileName, FontSlot slot)
{
    Document before = doc;
    Result<FontLoad> loaded = glyphor::loadFont(doc, fileName, slot);
    if (!loaded)
        return loaded;
    const quint16 slotBefore = undo.index();
    if (!megaCopyOn)
        snapshotPendingEdit();
    snapshotAnyChange();
    keepLoadStep(slotBefore, std::move(before), UndoPart::FontNames);
    say(DocumentChange::FontNames | DocumentChange::AllCharacters | DocumentChange::Selection |
        DocumentChange::Duplicates);
    return loaded;
}

Status EditorDocument::saveFont(FontSlot slot)
{
    return glyphor::saveFont(doc, slot);
}

Status EditorDocument::saveFontAs(FontSlot slot, const QString &fileName)
{
    if (Status saved = glyphor::saveFontAs(doc, slot, fileName); !saved)
        return saved;
    say(DocumentChange::FontNames);
    return success();
}

ViewLoad EditorDocument::loadViewFile(const QString &fileName,
                                      const std::function<bool()> &takeFonts)
{
    return takeViewFile(readViewFile(fileName), takeFonts);
}

ViewLoad EditorDocument::takeViewFile(const ViewFileResult &r,
                                      const std::function<bool()> &takeFonts)
{
    switch (r.status) {
    case ViewFileStatus::Unreadable:
        return {ViewLoad::Outcome::Failed, r.error, true};
    case ViewFileStatus::InvalidValue:
        return {ViewLoad::Outcome::Failed, r.error};
    case ViewFileStatus::Broken:
        return {ViewLoad::Outcome::Refused, r.error};
    case ViewFileStatus::OldVersion:
        say(DocumentChange::Duplicates);
        return {ViewLoad::Outcome::Skipped,
                QStringLiteral("version %1 is older than 1911; nothing was taken from the file")
                    .arg(r.version)};
    case ViewFileStatus::Loaded:
        break;
    }
    applyViewContents(doc, r);
    // The new mode shows while the question about the fonts is asked.
    if (r.fourColour != doc.fourColour)
        setFourColourMode(r.fourColour);
    DocumentChanges what = ViewShown | DocumentChange::Width | DocumentChange::Duplicates;
    if (takeFonts()) {
        Document before = doc;
        const quint16 slotBefore = undo.index();
        takeEmbeddedFonts(doc, r);
        snapshotAnyChange();
        keepLoadStep(slotBefore, std::move(before), UndoPart::FontNames);
        what |= DocumentChange::FontNames;
    }
    applyViewWidth(doc, r);
    say(what);
    return {};
}

ViewLoad EditorDocument::loadView(const QString &fileName, const std::function<bool()> &takeFonts)
{
    switch (viewReaderOf(fileName)) {
    case ViewReader::ViewFile: {
        // A file that gives nothing changes nothing, the working folder included.
        const ViewLoad load = loadViewFile(fileName, takeFonts);
        if (load.outcome != ViewLoad::Outcome::Loaded)
            return load;
        break;
    }
    case ViewReader::RawScreenData: {
        const Result<ViewPatch> r = readDatFile(fileName, doc.viewWidth());
        if (!r)
            return {ViewLoad::Outcome::Failed, r.error().text};
        applyDat(doc, r.value());
        break;
    }
    // A picture has a load of its own, loadScreenPicture(); given here, it meets the binary
    // views' check of what a file holds.
    case ViewReader::ScreenPicture:
    case ViewReader::BinaryView: {
        const BinaryViewResult r = readBinaryView(fileName, doc.palette);
        if (r.status == BinaryViewStatus::NewerVersion)
            return {ViewLoad::Outcome::TooNew, r.error};
        if (r.status == BinaryViewStatus::Failed)
            return {ViewLoad::Outcome::Failed, r.error};
        // The full mode update runs even when the mode stays.
        setFourColourMode(r.fourColour);
        applyBinaryView(doc, r);
        break;
    }
    }
    doc.setWorkingFolderOf(fileName);
    say(ViewShown);
    return {};
}

ViewLoad EditorDocument::startFromView(const QString &fileName)
{
    const ViewLoad load = loadViewFile(fileName, [] { return true; });
    if (load.outcome == ViewLoad::Outcome::Refused || load.outcome == ViewLoad::Outcome::Skipped)
        say(ViewShown | DocumentChange::FontNames);
    return load;
}

Result<ScreenPicture> EditorDocument::loadScreenPicture(const QString &fileName)
{
    Document converted = doc;
    ScreenPictureOptions options;
    options.namesToolOptions = true;
    Result<ScreenPicture> r = glyphor::loadScreenPicture(converted, fileName, options);
    if (!r)
        return r;
    // A pending edit of the selected character stays a step of its own; a refused
    // picture leaves the undo history as it was.
    snapshotPendingEdit();
    Document before = std::exchange(doc, std::move(converted));
    const quint16 slotBefore = undo.index();
    // One step of all the picture changed, even where it kept the fonts.
    if (before != doc)
        undo.addSnapshot(doc.fonts, true);
    keepLoadStep(slotBefore, std::move(before), UndoPart::FontNames | UndoPart::Cells | UndoPart::Screen);
    say(ViewShown | DocumentChange::FontNames | DocumentChange::Mode | DocumentChange::Width |
        DocumentChange::Selection | DocumentChange::Duplicates);
    return r;
}

Status EditorDocument::saveView(const QString &fileName)
{
    Status saved = glyphor::saveView(doc, fileName);
    // Nothing written is no failure of the disk: the folder follows the name all the same.
    if (!saved && viewOutputOf(fileName) == ViewOutput::Nothing)
        doc.setWorkingFolderOf(fileName);
    return saved;
}

void EditorDocument::setData(const Document &data)
{
    doc = data;
    say(ViewShown | DocumentChange::FontNames | DocumentChange::Width);
}

void EditorDocument::undoLastStep()
{
    undo.stepBack(doc.fonts, selectedIndex);
    DocumentChanges what =
        DocumentChanges(DocumentChange::AllCharacters) | DocumentChange::SelectedCharacter;
    if (const UndoStep *undone = undo.stepTo(undo.nextIndex()))
        what |= giveBack(undone->before, undone->parts);
    say(what);
}

void EditorDocument::redoStep()
{
    if (!undo.stepForward(doc.fonts))
        return;
    DocumentChanges what =
        DocumentChanges(DocumentChange::AllCharacters) | DocumentChange::SelectedCharacter;
    if (const UndoStep *redone = undo.stepTo(undo.index()))
        what |= giveBack(redone->after, redone->parts);
    say(what);
}

} // namespace glyphor
