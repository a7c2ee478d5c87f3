#include "CommandLine.h"

#include "Document.h"
#include "DocumentFiles.h"
#include "ViewOutput.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <algorithm>

using namespace glyphor;

namespace {

struct CommandRule
{
    const char *name;
    QStringList options; // the options it takes besides --help
    bool needsOutput;
};

const CommandRule *ruleOf(const QString &command)
{
    static const CommandRule rules[] = {
        {"export", {"--type", "--font", "--hex", "--first-line", "-o"}, true},
        {"render", {"--what", "-o"}, true},
        {"convert", {"--font", "-o"}, true},
        {"info", {}, false},
        {"import", {"--font", "--mode", "--view", "-o"}, true},
        {"import-screen",
         {"--mode", "--view", "--width", "--offset", "--palette", "--background", "--reduce",
          "-o"},
         true},
        {"compact", {"--clear-unused", "-o"}, true},
    };
    for (const CommandRule &r : rules)
        if (command == QLatin1String(r.name))
            return &r;
    return nullptr;
}

// Every option of every command; each command's rule says which of them it takes.
const QList<QCommandLineOption> &allOptions()
{
    static const QList<QCommandLineOption> options = {
        {QStringList{"o", "output"}, {}, "OUTPUT"},
        {"type", {}, "TYPE"},
        {"font", {}, "1|2"},
        {"hex", {}},
        {"first-line", {}, "N"},
        {"what", {}, "panel|view"},
        {"mode", {}, "text|four"},
        {"view", {}, "VIEWFILE"},
        {"width", {}, "32|40"},
        {"offset", {}, "X,Y"},
        {"palette", {}, "FILE"},
        {"background", {}, "VALUE"},
        {"reduce", {}},
        {"clear-unused", {}},
        {QStringList{"h", "help"}, {}},
        {"version", {}},
    };
    return options;
}

const QCommandLineOption &optionNamed(const QString &name)
{
    const QList<QCommandLineOption> &options = allOptions();
    return *std::find_if(options.begin(), options.end(), [&](const QCommandLineOption &option) {
        return option.names().contains(name);
    });
}

// The parser reports names without their dashes.
QString spellingOf(const QString &name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// An option the tool does not know is named as it was typed, with its one or two dashes.
QString typedSpellingOf(const QStringList &arguments, const QString &name)
{
    const auto typed = [&](const QString &argument) {
        const QString option = argument.section(u'=', 0, 0);
        return option == u'-' + name || option == QLatin1String("--") + name;
    };
    return std::find_if(arguments.begin(), arguments.end(), typed)->section(u'=', 0, 0);
}

QString suffixOf(const QString &fileName)
{
    return QFileInfo(fileName).suffix().toLower();
}

ParsedCommandLine usage(const QString &problem)
{
    ParsedCommandLine p;
    p.action = ParsedCommandLine::Usage;
    p.problem = problem;
    return p;
}

QString checkOptions(const Options &o)
{
    const bool isImport = o.command == QLatin1String("import");
    const bool isImportScreen = o.command == QLatin1String("import-screen");
    const bool isCompact = o.command == QLatin1String("compact");
    if (!isImport && !isImportScreen && !glyphor::inputKindOf(o.input))
        return QStringLiteral("%1: cannot tell the kind of file from its extension (.fnt, .fn2, "
                              ".atrview, .vf2, .vfn or .dat)")
            .arg(o.input);
    if (isCompact && !glyphor::isViewKind(*glyphor::inputKindOf(o.input)))
        return QStringLiteral("compact takes a view (.atrview, .vf2, .vfn or .dat), not \"%1\"")
            .arg(o.input);
    if (!o.view.isEmpty() && !glyphor::inputKindOf(o.view))
        return QStringLiteral("%1: cannot tell the kind of file from its extension").arg(o.view);

    if (o.command == QLatin1String("export")) {
        static const QStringList types = {"bmp",       "asm",  "action", "basic",
                                          "fastbasic", "mads", "lst"};
        if (o.type.isEmpty())
            return QStringLiteral("export needs --type");
        if (!types.contains(o.type))
            return QStringLiteral("unknown export type \"%1\"").arg(o.type);
        // Only these languages read hexadecimal values.
        static const QStringList hexTypes = {"asm", "action", "mads"};
        if (o.hex && !hexTypes.contains(o.type))
            return QStringLiteral("--hex works only with --type asm, action or mads");
        if (o.firstLineGiven && o.type != QLatin1String("basic"))
            return QStringLiteral("--first-line works only with --type basic");
    } else if (o.command == QLatin1String("render")) {
        if (o.what != QLatin1String("panel") && o.what != QLatin1String("view"))
            return QStringLiteral("--what is panel or view, not \"%1\"").arg(o.what);
        if (suffixOf(o.output) != QLatin1String("png"))
            return QStringLiteral("render writes a .png file");
    } else if (o.command == QLatin1String("convert")) {
        const QString suffix = suffixOf(o.output);
        if (suffix != QLatin1String("atrview") && suffix != QLatin1String("dat") &&
            suffix != QLatin1String("xex") && suffix != QLatin1String("fnt"))
            return QStringLiteral("convert writes .atrview, .dat, .xex or .fnt files, not \"%1\"")
                .arg(o.output);
        if (o.fontGiven && suffix != QLatin1String("fnt"))
            return QStringLiteral("--font applies only to a .fnt output");
    } else if (isCompact) {
        if (suffixOf(o.output) != QLatin1String("atrview"))
            return QStringLiteral("compact writes a .atrview file, not \"%1\"").arg(o.output);
    } else if (isImport || isImportScreen) {
        if (!o.mode.isEmpty() && o.mode != QLatin1String("text") && o.mode != QLatin1String("four"))
            return QStringLiteral("--mode is text or four, not \"%1\"").arg(o.mode);
        if (isImport && suffixOf(o.output) != QLatin1String("fnt"))
            return QStringLiteral("import writes a .fnt file");
        // By Save View's own rule, so that every view file it learns is taken here too; the
        // executable is convert's to write, from the view.
        const glyphor::ViewOutput output = glyphor::viewOutputOf(o.output);
        if (isImportScreen &&
            (output == glyphor::ViewOutput::Nothing || output == glyphor::ViewOutput::Xex))
            return QStringLiteral("import-screen writes what Save View writes (.atrview, .dat), "
                                  "not \"%1\"")
                .arg(o.output);
    }
    return {};
}

} // namespace

ParsedCommandLine parseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    // Single-dash words as long options: "-hex" means --hex, not -h followed by "ex".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(allOptions());
    // The parser skips the first argument as the program's name.
    const bool parsed = parser.parse(QStringList{QString()} + arguments);

    ParsedCommandLine p;
    if (parser.isSet(QStringLiteral("help"))) {
        p.action = ParsedCommandLine::Help;
        return p;
    }
    if (arguments.size() == 1 && parser.isSet(QStringLiteral("version"))) {
        p.action = ParsedCommandLine::Version;
        return p;
    }
    if (arguments.isEmpty())
        return usage(QStringLiteral("no command given"));

    Options &o = p.options;
    o.command = arguments.first();
    const CommandRule *rule = ruleOf(o.command);
    if (!rule)
        return usage(QStringLiteral("unknown command \"%1\"").arg(o.command));

    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty())
        return usage(QStringLiteral("%1 does not take %2")
                         .arg(o.command, typedSpellingOf(arguments, unknown.first())));
    QStringList given;
    for (const QString &name : parser.optionNames()) {
        const QCommandLineOption &option = optionNamed(name);
        const QString spelling = spellingOf(option.names().first());
        if (!rule->options.contains(spelling))
            return usage(QStringLiteral("%1 does not take %2").arg(o.command, spelling));
        if (!option.valueName().isEmpty() && parser.values(option).isEmpty())
            return usage(QStringLiteral("%1 needs a value").arg(spelling));
        // The parser would take the last value: which one was meant is not known.
        if (given.contains(spelling))
            return usage(QStringLiteral("%1 is given more than once").arg(spelling));
        given << spelling;
    }
    // Unknown options and missing values are reported above; what is left is a value
    // given to a switch, and each command takes one switch at most.
    if (!parsed) {
        for (const char *name : {"hex", "reduce", "clear-unused"})
            if (parser.isSet(QLatin1String(name)))
                return usage(QStringLiteral("--%1 takes no value").arg(QLatin1String(name)));
        return usage(parser.errorText());
    }

    const auto valueOf = [&](const char *name) { return parser.value(QLatin1String(name)); };
    o.output = valueOf("o");
    o.type = valueOf("type");
    o.hex = parser.isSet(QStringLiteral("hex"));
    o.reduce = parser.isSet(QStringLiteral("reduce"));
    o.clearUnused = parser.isSet(QStringLiteral("clear-unused"));
    o.mode = valueOf("mode");
    o.view = valueOf("view");
    o.palette = valueOf("palette");
    if (parser.isSet(QStringLiteral("width"))) {
        const QString width = valueOf("width");
        if (width != QLatin1String("32") && width != QLatin1String("40"))
            return usage(QStringLiteral("--width is 32 or 40, not \"%1\"").arg(width));
        o.width = width.toInt();
    }
    if (parser.isSet(QStringLiteral("background"))) {
        const QString value = valueOf("background");
        bool read = false;
        const int v = value.startsWith(u'$') ? value.mid(1).toInt(&read, 16) : value.toInt(&read);
        if (!read || v < 0 || v > 255)
            return usage(QStringLiteral("--background is a colour value, 0 to 255 or $00 to $FF, "
                                        "not \"%1\"")
                             .arg(value));
        if (parser.isSet(QStringLiteral("view")))
            return usage(QStringLiteral("--background does not go with --view, whose registers "
                                        "give the background"));
        o.background = v;
    }
    if (parser.isSet(QStringLiteral("offset"))) {
        const QString offset = valueOf("offset");
        const QStringList parts = offset.split(u',');
        bool xRead = false, yRead = false;
        if (parts.size() == 2) {
            o.offsetX = parts[0].toInt(&xRead);
            o.offsetY = parts[1].toInt(&yRead);
        }
        if (!xRead || !yRead || o.offsetX < 0 || o.offsetY < 0)
            return usage(
                QStringLiteral("--offset is X,Y, two whole numbers of 0 or more, not \"%1\"")
                    .arg(offset));
        o.offsetGiven = true;
    }
    if (parser.isSet(QStringLiteral("first-line"))) {
        const QString value = valueOf("first-line");
        bool read = false;
        const int line = value.toInt(&read);
        if (!read || line < 0 || line > glyphor::BasicDataLastFirstLine || line % 10 != 0)
            return usage(QStringLiteral("--first-line is a multiple of 10 from 0 to %1, not \"%2\"")
                             .arg(glyphor::BasicDataLastFirstLine)
                             .arg(value));
        o.firstLine = line;
        o.firstLineGiven = true;
    }
    if (parser.isSet(QStringLiteral("what")))
        o.what = valueOf("what");
    if (parser.isSet(QStringLiteral("font"))) {
        const QString font = valueOf("font");
        if (font != QLatin1String("1") && font != QLatin1String("2"))
            return usage(QStringLiteral("--font is 1 or 2, not \"%1\"").arg(font));
        o.font = glyphor::fontNumbered(font.toInt());
        o.fontGiven = true;
    }

    const QStringList positional = parser.positionalArguments().mid(1);
    if (positional.size() != 1)
        return usage(positional.isEmpty()
                         ? QStringLiteral("%1 needs an input file").arg(o.command)
                         : QStringLiteral("%1 takes one input file").arg(o.command));
    o.input = positional.first();
    if (rule->needsOutput && o.output.isEmpty())
        return usage(QStringLiteral("%1 needs -o OUTPUT").arg(o.command));
    const QString problem = checkOptions(o);
    if (!problem.isEmpty())
        return usage(problem);
    p.action = ParsedCommandLine::Run;
    return p;
}

QString usageText()
{
    return QStringLiteral(
        "Usage:\n"
        "  glyphor-tool export INPUT --type TYPE [--font 1|2] [--hex] [--first-line N]\n"
        "          -o OUTPUT\n"
        "          TYPE: bmp, asm, action, basic, fastbasic, mads, lst\n"
        "  glyphor-tool render INPUT [--what panel|view] -o OUTPUT.png\n"
        "  glyphor-tool convert INPUT [--font 1|2] -o OUTPUT\n"
        "  glyphor-tool info INPUT\n"
        "  glyphor-tool import PICTURE [--font 1|2] [--mode text|four] [--view VIEWFILE]"
        " -o OUTPUT.fnt\n"
        "  glyphor-tool import-screen PICTURE [--mode text|four] [--view VIEWFILE]\n"
        "          [--width 32|40] [--offset X,Y] [--palette FILE] [--background VALUE]\n"
        "          [--reduce] -o OUTPUT.atrview\n"
        "  glyphor-tool compact INPUT [--clear-unused] -o OUTPUT.atrview\n"
        "  glyphor-tool --help\n"
        "  glyphor-tool --version\n");
}

QString helpText()
{
    return QStringLiteral(
               "glyphor-tool: Atari 8-bit fonts and views from the command line, as Atari "
               "Glyphor reads and writes them.\n\n") +
           usageText() +
           QStringLiteral(
               "\n"
               "Every command starts as the editor does without arguments (the standard\n"
               "character set in both fonts, the default colours, text mode, 32 columns)\n"
               "and loads INPUT as the editor would: .fnt as font 1, .fn2 as both fonts,\n"
               ".atrview with its embedded fonts, .vf2, .vfn and .dat as \"Load View\".\n"
               "\n"
               "  export   writes what the export dialog's \"Save as...\" writes for font 1\n"
               "           (or --font 2): bmp picture (in the colours and mode of INPUT),\n"
               "           asm (Assembler), action (Action!), basic (Atari Basic),\n"
               "           fastbasic (FastBasic), mads (MADS dta) data, or lst (the BASIC\n"
               "           listing that installs the font). --hex writes \"Byte in\n"
               "           hexadecimal\" and is allowed for asm, action and mads only.\n"
               "           --first-line N numbers the basic export's REM line N and its\n"
               "           data lines N+10 to N+1280 (default 10000; N a multiple of 10\n"
               "           from 0 to 31000), so that both fonts fit one program.\n"
               "  render   writes a PNG of the font panel (512 x 256) or of the view\n"
               "           (16 pixels a cell, 26 rows, 32 or 40 columns as shown).\n"
               "  convert  writes OUTPUT by its extension: .atrview, .dat and .xex (the view\n"
               "           as an Atari executable) as \"Save View\", .fnt as \"Save 1\" (or\n"
               "           \"Save 2\" with --font 2).\n"
               "  info     prints what INPUT is, its colours, mode, width, font names, the\n"
               "           groups of equal characters in each font and, for views, how often\n"
               "           each character is used (in the columns shown) and each font's\n"
               "           characters no cell uses (in all 40 columns), as ranges.\n"
               "  import   turns a 256 x 64 PNG, BMP, JPEG or GIF laid out as the bmp export\n"
               "           writes it back into a 1024-byte font; the lower, inverse half is\n"
               "           ignored.\n"
               "           Colours must match the colour registers exactly: in text mode\n"
               "           the ink (register 0) and the background (register 1); in four-\n"
               "           colour mode registers 1 to 4, each pixel two picture pixels wide.\n"
               "           The registers are the default ones, or those of --view VIEWFILE\n"
               "           (any INPUT kind) as loaded; --mode defaults to that file's mode.\n"
               "  import-screen\n"
               "           cuts a picture of a whole screen into characters and writes it as\n"
               "           \"Save View\" would (.atrview with both fonts, or .dat). PNG, BMP,\n"
               "           JPEG or GIF: the screen alone, 256 x 208 or 320 x 208 pixels (32 or\n"
               "           40 columns), the emulator's screenshot (336 x 240) or its whole\n"
               "           frame (384 x 240), each also at 2, 3 or 4 times the size. With a\n"
               "           border the screen is 40 columns when anything but the background\n"
               "           lies outside 32, its rows 16 lines down unless the picture shows\n"
               "           more outside them; --width and --offset X,Y (in the picture's\n"
               "           pixels) say it. The colours are matched against the editor's\n"
               "           palette, the emulator's PAL and NTSC palettes and --palette FILE\n"
               "           (768 bytes), the best one kept. Equal cells become one character;\n"
               "           rows are split between font 1 and font 2 when 128 characters are\n"
               "           not enough. Text mode: two colours, the more frequent the\n"
               "           background; four-colour mode: pixels two wide, at most four\n"
               "           colours a cell, a fifth (PF3) where a cell has no PF2. Without\n"
               "           --mode: VIEWFILE's mode, or four-colour when every pixel pair is one\n"
               "           colour and the picture has more than two colours. The registers\n"
               "           come from the picture's colours, the most frequent or the colour\n"
               "           of --background VALUE (decimal or $ hexadecimal) the background,\n"
               "           or from --view VIEWFILE. Prints where the screen was found and in\n"
               "           which palette. A screen of more characters than its rows can split\n"
               "           over the two fonts is refused, saying how many pixels --reduce\n"
               "           would change; --reduce merges the most similar characters (fewest\n"
               "           differing pixels, a character and its inverse together) until it\n"
               "           fits, and prints the cells and how many pixels changed.\n"
               "  compact  merges, in each font of the view INPUT (.atrview, .vf2, .vfn or\n"
               "           .dat), characters with the same eight bytes into the one with the\n"
               "           lowest code: every cell of all 40 columns that used a merged\n"
               "           character shows the kept one, so the view looks the same. Merged\n"
               "           characters keep their bytes; --clear-unused sets every character\n"
               "           no cell uses, but character 0, to zero bytes. Writes the view as\n"
               "           \"Save View\" writes a .atrview file and prints what it did.\n"
               "\n"
               "Exit status: 0 done, 1 a file could not be read or written or is broken\n"
               "(OUTPUT is then left as it was) or the standard output could not be written,\n"
               "2 a usage error (also an option given twice or an argument not in UTF-8).\n");
}
