// Whole programs, started as a user starts them: the editor and an empty Qt Widgets window
// up to their windows mapped and painted on an X server of the suite's own, and the
// command-line tool.
#include "CarriedFiles.h"
#include "FontPanel.h"
#include "PaletteFile.h"
#include "PictureFile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPalette>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

using namespace glyphor;

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A child's command line and environment, made once; `settings` ("NAME=value") replace
// those of the suite's own environment.
class Command
{
public:
    Command(const char *program, const std::vector<std::string> &arguments,
            const std::vector<std::string> &settings = {})
    {
        words.emplace_back(program);
        words.insert(words.end(), arguments.begin(), arguments.end());
        const auto replaced = [&](const std::string &entry) {
            for (const std::string &s : settings)
                if (entry.compare(0, s.find('=') + 1, s, 0, s.find('=') + 1) == 0)
                    return true;
            return false;
        };
        for (char **e = environ; *e; ++e)
            if (!replaced(*e))
                environment.emplace_back(*e);
        environment.insert(environment.end(), settings.begin(), settings.end());
        for (std::string &w : words)
            argv.push_back(w.data());
        argv.push_back(nullptr);
        for (std::string &e : environment)
            envp.push_back(e.data());
        envp.push_back(nullptr);
    }
    // argv and envp point into the strings.
    Command(const Command &) = delete;
    Command &operator=(const Command &) = delete;

    // Starts it in `folder` with its output thrown away; -1 when it could not be started.
    pid_t start(const QString &folder) const
    {
        const QByteArray dir = QFile::encodeName(folder);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addchdir_np(&actions, dir.constData());
        pid_t pid = -1;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }

private:
    std::vector<std::string> words, environment;
    std::vector<char *> argv, envp;
};

// Xvfb on a display it picks itself, watched for windows mapped on its root.
class XServer
{
public:
    static XServer &instance()
    {
        static XServer server;
        return server;
    }

    bool ok() const { return connection != nullptr; }
    const std::string &display() const { return name; }

    // Seconds from starting `command` to its first window mapped and painted: its top-left
    // pixel, the window's own background in both programs, shows `background`. The
    // window's whole picture reaches the server at once, after every control is painted.
    // The program is then killed. Negative when no such window came within ten seconds.
    double paintedAfter(const Command &command, const QString &folder, QRgb background)
    {
        const Clock::time_point start = Clock::now();
        const pid_t pid = command.start(folder);
        xcb_window_t window = XCB_NONE;
        bool painted = false;
        const int fd = xcb_get_file_descriptor(connection);
        while (pid > 0 && !painted && secondsSince(start) < 10) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
                if (window == XCB_NONE && (event->response_type & 0x7F) == XCB_MAP_NOTIFY)
                    window = reinterpret_cast<xcb_map_notify_event_t *>(event)->window;
                std::free(event);
            }
            if (window != XCB_NONE) {
                painted = topLeftPixel(window) == (background & 0xFFFFFF);
            } else {
                pollfd wait{fd, POLLIN, 0};
                poll(&wait, 1, 100);
            }
        }
        const double seconds = secondsSince(start);
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        // A round trip, so that what the dead window left is read before the next round.
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection))
            std::free(event);
        return painted ? seconds : -1;
    }

private:
    // As 0xRRGGBB; the server's screen has 24 bits a pixel, stored in 32.
    quint32 topLeftPixel(xcb_window_t window)
    {
        const xcb_get_image_cookie_t asked =
            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, 1, 1, ~0u);
        xcb_get_image_reply_t *reply = xcb_get_image_reply(connection, asked, nullptr);
        quint32 pixel = 0xFFFFFFFF;
        if (reply && xcb_get_image_data_length(reply) >= 4) {
            std::memcpy(&pixel, xcb_get_image_data(reply), 4);
            pixel &= 0xFFFFFF;
        }
        std::free(reply);
        return pixel;
    }

    XServer()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        const std::string fd = std::to_string(fds[1]);
        server = fork();
        if (server == 0) {
            const int null = open("/dev/null", O_RDWR);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            close(fds[0]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                   "-nolisten", "tcp", static_cast<char *>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // Xvfb writes its display number once it accepts clients.
        std::string number;
        char c = 0;
        pollfd wait{fds[0], POLLIN, 0};
        while (server > 0 && poll(&wait, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.empty())
            return;
        name = ':' + number;
        xcb_connection_t *opened = xcb_connect(name.c_str(), nullptr);
        if (xcb_connection_has_error(opened)) {
            xcb_disconnect(opened);
            return;
        }
        connection = opened;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        const quint32 mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection);
    }

    ~XServer()
    {
        if (connection)
            xcb_disconnect(connection);
        if (server > 0) {
            kill(server, SIGTERM);
            waitpid(server, nullptr, 0);
        }
    }

    pid_t server = -1;
    std::string name;
    xcb_connection_t *connection = nullptr;
};

// Each round starts the program in the same folder, where the editor finds the working
// files of an untimed first start; with `firstStart` in a new empty one, where it writes
// them (each through a synced save).
void mappedWindow(benchmark::State &state, const char *program, bool firstStart)
{
    XServer &x = XServer::instance();
    if (!x.ok()) {
        state.SkipWithError("Xvfb could not be started");
        return;
    }
    const Command command(program, {}, {"DISPLAY=" + x.display(), "QT_QPA_PLATFORM=xcb"});
    // Both programs stand on the style and palette that Qt gives this process too.
    const QRgb background = QApplication::palette().window().color().rgb();
    QTemporaryDir dir;
    if (!firstStart && x.paintedAfter(command, dir.path(), background) < 0) {
        state.SkipWithError("no window was mapped and painted");
        return;
    }
    int round = 0;
    for (auto _ : state) {
        const QString folder = firstStart ? dir.filePath(QString::number(round++)) : dir.path();
        QDir().mkpath(folder);
        const double seconds = x.paintedAfter(command, folder, background);
        if (seconds < 0) {
            state.SkipWithError("no window was mapped and painted");
            break;
        }
        state.SetIterationTime(seconds);
        if (firstStart)
            QDir(folder).removeRecursively();
    }
}

void BM_StartupMapped(benchmark::State &state)
{
    mappedWindow(state, GLYPHOR_EDITOR, false);
}
BENCHMARK(BM_StartupMapped)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StartupMappedFirst(benchmark::State &state)
{
    mappedWindow(state, GLYPHOR_EDITOR, true);
}
BENCHMARK(BM_StartupMappedFirst)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StartupEmptyWindow(benchmark::State &state)
{
    mappedWindow(state, GLYPHOR_EMPTY_WINDOW, false);
}
BENCHMARK(BM_StartupEmptyWindow)->UseManualTime()->Unit(benchmark::kMillisecond);

// The tool run to its end, with the suite's own environment.
void toolRuns(benchmark::State &state, const std::vector<std::string> &arguments,
              const QString &folder)
{
    const Command command(GLYPHOR_TOOL, arguments);
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const pid_t pid = command.start(folder);
        int status = -1;
        if (pid > 0)
            waitpid(pid, &status, 0);
        state.SetIterationTime(secondsSince(start));
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("glyphor-tool failed");
            break;
        }
    }
}

void BM_ToolVersion(benchmark::State &state)
{
    toolRuns(state, {"--version"}, QDir::tempPath());
}
BENCHMARK(BM_ToolVersion)->UseManualTime()->Unit(benchmark::kMillisecond);

// The font panel of the carried fonts.
void BM_ToolRender(benchmark::State &state)
{
    QTemporaryDir dir;
    const FontBuffer fonts = carriedDefaultFonts();
    QFile font(dir.filePath(QStringLiteral("font.fnt")));
    if (!font.open(QIODevice::WriteOnly) ||
        font.write(reinterpret_cast<const char *>(fonts.data()), FontBytes) != FontBytes) {
        state.SkipWithError("the font could not be written");
        return;
    }
    font.close();
    toolRuns(state, {"render", "font.fnt", "-o", "panel.png"}, dir.path());
}
BENCHMARK(BM_ToolRender)->UseManualTime()->Unit(benchmark::kMillisecond);

// What render's picture costs alone: the same panel decoded from its PNG and encoded again.
void BM_PictureCodec(benchmark::State &state)
{
    ColourRegisters registers{};
    setDefaultRegisters(registers);
    QImage panel = newPanelImage();
    drawFontPanel(
        panel, carriedDefaultFonts(),
        registerColours(paletteFromBytes(readCarriedFile(CarriedFile::Palette)), registers), false);
    const QByteArray png = pngBytes(panel);
    for (auto _ : state) {
        const QByteArray again = pngBytes(QImage::fromData(png, "PNG"));
        benchmark::DoNotOptimize(again.constData());
    }
}
BENCHMARK(BM_PictureCodec)->Unit(benchmark::kMillisecond);

} // namespace
