#include "CarriedFiles.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

static void initCarriedResources()
{
    Q_INIT_RESOURCE(carried);
}

namespace glyphor {

namespace {

const unsigned char BasicListingTemplate[] =
#include "BasicListing.inc"
    ;

} // namespace

QByteArray readCarriedFile(CarriedFile file)
{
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
    case CarriedFile::BasicListingTemplate:
        return QByteArray(reinterpret_cast<const char *>(BasicListingTemplate),
                          sizeof BasicListingTemplate);
    case CarriedFile::AboutPicture:
        name = ":/carried/about.png";
        break;
    }
    QFile f(QString::fromLatin1(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

FontBuffer carriedDefaultFonts()
{
    const QJsonObject view =
        QJsonDocument::fromJson(readCarriedFile(CarriedFile::DefaultView)).object();
    const QByteArray bytes =
        QByteArray::fromHex(view.value(QStringLiteral("data")).toString().toLatin1());
    FontBuffer fonts{};
    std::copy_n(bytes.constData(), qMin(bytes.size(), qsizetype(fonts.size())), fonts.begin());
    return fonts;
}

} // namespace glyphor
