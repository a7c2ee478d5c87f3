#include "ArgumentNames.h"

#include "PrintableText.h"

#include <QFile>

namespace glyphor {

QString argumentEncodingProblem(int argc, const char *const argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (QFile::encodeName(QFile::decodeName(argument)) != argument)
            return QStringLiteral("the argument \"%1\" is not UTF-8, so no file of that name "
                                  "can be read or written")
                .arg(printableBytes(argument));
    }
    return {};
}

} // namespace glyphor
