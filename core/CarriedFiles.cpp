/*
 * Reads files built into the program as Qt resources, and decodes the default fonts from the hex
 * text in the default view's JSON.
 */
#include "CarriedFiles.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

// Keep this at global scope: Q_INIT_RESOURCE does not work inside a namespace.
static void initCarriedResources()
{
    Q_INIT_RESOURCE(carried);
}

QByteArray ReadCarriedFile(CarriedFile file)
{
    // The comma expression runs the registration once, on the first call, before any resource is
    // opened.
    static const bool initialised = (initCarriedResources(), true);
    Q_UNUSED(initialised);
    const char *name = ":/carried/atrview";
    switch (file) {
    case CarriedFile::DefaultView:
        name = ":/carried/atrview";
        break;
    case CarriedFile::Palette:
        name = ":/carried/kesu.act";
        break;
    case CarriedFile::BasicListing:
        name = ":/carried/remfont";
        break;
    case CarriedFile::AboutPicture:
        name = ":/carried/about.png";
        break;
    }
    QFile f(QString::fromLatin1(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

TFontBuffer CarriedDefaultFonts()
{
    const QJsonObject view = QJsonDocument::fromJson(ReadCarriedFile(CarriedFile::DefaultView)).object();
    const QByteArray bytes = QByteArray::fromHex(view.value(QStringLiteral("data")).toString().toLatin1());
    TFontBuffer ft{};
    // Missing or short data leaves the remaining bytes zero; longer data is cut at the buffer's
    // size.
    std::copy_n(bytes.constData(), qMin(bytes.size(), qsizetype(ft.size())), ft.begin());
    return ft;
}
