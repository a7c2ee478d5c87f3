#include "ExportGenerators.h"
#include "ExportDialog.h"

#include "support/EditorFixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace glyphor;

using ExportButton = EditorTest;

TEST_F(ExportButton, OpensTheDialogOnTheEditorsFontsWithAnEmptyPreview)
{
    MainWindow &e = start();
    ExportDialog &dialog = e.exportDialog();
    dialog.preview->setPlainText(QStringLiteral("left over"));
    QString shown;
    fake.onDialog = [&](QDialog *d) {
        EXPECT_EQ(d, &dialog);
        shown = dialog.preview->toPlainText();
        dialog.typeBox->setCurrentIndex(5);
        dialog.onTypeChanged();
        return 0;
    };
    changeDocument(e)->fonts[0] = 0x0A;
    exportButton(e)->click();
    EXPECT_TRUE(shown.isEmpty());
    dialog.copyButton->click();
    EXPECT_EQ(fake.clipboard,
              fontTextPreview(e.document().fonts, FontSlot::Font1, ExportMadsDta, 0));
    EXPECT_TRUE(fake.clipboard.startsWith(QStringLiteral("\tdta 10,")));
}

// "Save as..." opens where the other file dialogs do, and an export leaves that folder be.
TEST_F(ExportButton, SaveAsOpensTheWorkingFolderAndLeavesItWhereItWas)
{
    MainWindow &e = start();
    ExportDialog &dialog = e.exportDialog();
    QDir(dir.path()).mkpath(QStringLiteral("out"));
    fake.onDialog = [&](QDialog *) {
        dialog.typeBox->setCurrentIndex(1);
        dialog.onTypeChanged();
        dialog.exportButton->click();
        return 0;
    };
    // Set after the dialog was made: it must follow the document, not keep a copy.
    for (const QString &folder : {path(QStringLiteral("fonts/")), path(QStringLiteral("art/"))}) {
        changeDocument(e)->workingFolder = folder;
        const QString file = path(QStringLiteral("out/font.txt"));
        fake.fileNames = {file};
        exportButton(e)->click();
        ASSERT_TRUE(QFile::remove(file));
        EXPECT_EQ(fake.folders.back(), folder);
        EXPECT_EQ(e.document().workingFolder, folder);
    }
}
