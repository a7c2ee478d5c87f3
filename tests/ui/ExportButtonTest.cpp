#include "ExportGenerators.h"
#include "ExportDialog.h"

#include "support/EditorFixture.h"

#include <QComboBox>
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
    EXPECT_EQ(fake.clipboard, fontTextPreview(e.document().fonts, 0, ExportMadsDta, 0));
    EXPECT_TRUE(fake.clipboard.startsWith(QStringLiteral("\tdta 10,")));
}
