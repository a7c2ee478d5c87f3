// Start-up, the caption, the about picture, quitting and the mouse wheel.
#include "Main.h"

#include "CarriedFiles.h"
#include "Desktop.h"
#include "FileNames.h"
#include "SafeFile.h"
#include "Version.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

namespace {

const QString ApplicationTitle = QStringLiteral("Atari Glyphor");
const QString DefaultViewFile = QStringLiteral("default.atrview");
const QString DefaultFontFile = QStringLiteral("Default.fnt");

} // namespace

TMainForm::TMainForm(const QStringList &arguments, QWidget *parent) : QWidget(parent)
{
    buildWindow();
    setAcceptDrops(true);
    buildActions();
    connectHandlers();
    i_abo->image() = QImage::fromData(ReadCarriedFile(CarriedFile::AboutPicture), "PNG")
                         .convertToFormat(QImage::Format_RGB32);
    qApp->installEventFilter(this);
    // A failing step has shown its error; the window opens all the same.
    FormCreate(arguments);
}

TMainForm::~TMainForm()
{
    qApp->removeEventFilter(this);
}

void TMainForm::setDialogs(TExportWindowForm *exportForm, TAtariColorSelectorForm *colorForm)
{
    ExportWindowForm = exportForm;
    AtariColorSelectorForm = colorForm;
}

void TMainForm::showError(const QString &text)
{
    desktop().inform(this, ApplicationTitle, text, Desktop::Icon::Error);
}

bool TMainForm::ask(const QString &question)
{
    return desktop().ask(this, ApplicationTitle, question, Desktop::Icon::Question);
}

void TMainForm::inform(const QString &text)
{
    desktop().inform(this, ApplicationTitle, text, Desktop::Icon::None);
}

void TMainForm::FormCreate(const QStringList &arguments)
{
    ac = 2;
    if (!ExtractDefaultFiles() || !LoadPalette())
        return;
    copyRange = {};
    undo.reset();
    selectedCharacterIndex = 0;
    chsline.fill(1);
    pathf = QCoreApplication::applicationDirPath() + u'/';

    if (arguments.size() == 1) {
        const QString argument = arguments.constFirst();
        pathf = FolderPart(argument);
        const QString extension = QStringLiteral(".") + QFileInfo(argument).suffix().toLower();
        if (extension == QStringLiteral(".fn2")) {
            if (!Load_font(argument, 2))
                return;
            const QString base = argument.left(argument.size() - 4);
            fname1 = base + QStringLiteral("1.fnt");
            fname2 = base + QStringLiteral("2.fnt");
            if (!startFromFonts(false))
                return;
        } else if (extension == QStringLiteral(".atrview")) {
            if (LoadViewFile(argument, true) == TViewLoad::Failed)
                return;
            UpdateFormCaption();
            redrawAfterViewLoad();
            fname2 = FolderPart(argument) + DefaultFontFile;
        } else {
            fname1 = argument;
            fname2 = FolderPart(argument) + DefaultFontFile;
            if (!startFromFonts(true))
                return;
        }
    } else {
        Timer1->start();
        i_abo->show();
        if (LoadViewFile(DefaultViewFile, true) == TViewLoad::Failed)
            return;
        UpdateFormCaption();
        redrawAfterViewLoad();
        if (!Save_font(fname1, 0))
            return;
    }

    const QStringList entries = {QStringLiteral("BAK (00)"), QStringLiteral("PF0 (01)"),
                                 QStringLiteral("PF1 (10)"), QStringLiteral("PF2 (11)")};
    for (QListWidget *list : {lb_cs1, lb_cs2}) {
        list->addItems(entries);
        list->setCurrentRow(0);
    }
    lb_cs1Click();
    lb_cs2Click();
    undo.Add2UndoInitial(ft);
    UpdateUndoButtons(false);
}

bool TMainForm::startFromFonts(bool loadFontFiles)
{
    default_pal(cpal);
    redrawpal();
    grid();
    if (loadFontFiles) {
        if (!Load_font(fname1, 0))
            return false;
        // Font 2 comes from "Default.fnt" beside the font when there is one, otherwise
        // it is the standard character set the program carries.
        if (QFileInfo::exists(fname2)) {
            if (!Load_font(fname2, 1))
                return false;
        } else {
            const TFontBuffer carried = CarriedDefaultFonts();
            std::copy(carried.begin(), carried.begin() + FontBytes, ft.begin() + FontBytes);
        }
    }
    UpdateFormCaption();
    RedrawSet();
    DefaultView();
    redrawview();
    return true;
}

void TMainForm::redrawAfterViewLoad()
{
    RedrawSet();
    RedrawLineTypes();
    redrawview();
    redrawpal();
    redrawviewchar();
    redrawchar();
}

bool TMainForm::ExtractDefaultFiles()
{
    const std::pair<QString, CarriedFile> files[] = {
        {DefaultViewFile, CarriedFile::DefaultView},
        {QString::fromLatin1(PaletteFileName), CarriedFile::Palette}};
    for (const auto &[name, file] : files) {
        if (QFileInfo::exists(name))
            continue;
        QString error;
        if (!WriteFileAtomically(name, ReadCarriedFile(file), &error)) {
            showError(error);
            return false;
        }
    }
    return true;
}

void TMainForm::UpdateFormCaption()
{
    setWindowTitle(QStringLiteral("Atari Glyphor64 v") + GetVersionString() +
                   QStringLiteral(" - ") + FileNamePart(fname1) + u'/' + FileNamePart(fname2));
}

void TMainForm::ConfirmQuit()
{
    if (ask(QStringLiteral("Are you sure you want to quit?")))
        emit quitConfirmed();
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    event->ignore();
    ConfirmQuit();
}

void TMainForm::b_quitClick()
{
    ConfirmQuit();
}

void TMainForm::b_aboutClick()
{
    i_abo->setVisible(!i_abo->isVisible());
}

QUrl TMainForm::aboutAddress()
{
    return QUrl::fromLocalFile(QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                               QStringLiteral("/../share/doc/atari-glyphor/"
                                                              "README.md")));
}

void TMainForm::i_aboMouseDown()
{
    OpenWithShell(aboutAddress());
    i_abo->hide();
}

void TMainForm::OpenWithShell(const QUrl &address)
{
    desktop().openUrl(address);
}

void TMainForm::Timer1Timer()
{
    i_abo->hide();
    Timer1->stop();
}

void TMainForm::FormMouseWheel(int delta, Qt::MouseButtons buttons)
{
    if (SpeedButtonMegaCopy->isChecked())
        return;
    if (buttons.testFlag(Qt::MiddleButton)) {
        if (delta > 0)
            Ic1MouseDown();
        else
            Ic2MouseDown();
        return;
    }
    const int n = (int(selectedCharacterIndex) + (delta > 0 ? -1 : 1)) % 512;
    I_fnMouseDown(Qt::LeftButton, {}, (n % 32) * 16 + 4, (n / 32) * 16 + 4);
}

void TMainForm::wheelEvent(QWheelEvent *event)
{
    if (SpeedButtonMegaCopy->isChecked()) {
        event->ignore();
        return;
    }
    FormMouseWheel(event->angleDelta().y(), event->buttons());
    event->accept();
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == b_enterText && event->type() == QEvent::MouseButtonPress &&
        b_enterText->isEnabled()) {
        auto *press = static_cast<QMouseEvent *>(event);
        b_enterTextMouseDown(press->button(), {press->modifiers(), press->buttons()});
        return true;
    }
    // The wheel belongs to the window whichever control is under the pointer.
    if (event->type() == QEvent::Wheel && watched != this) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->window() == this && !SpeedButtonMegaCopy->isChecked()) {
            wheelEvent(static_cast<QWheelEvent *>(event));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
