// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <clocale>
#include <exception>
#include <langinfo.h>
#include <strings.h>
#include <memory>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

#include "app/TReplayVerify.h"
#include "files/TReplay.h"
#include "platform/headless/THeadlessPlatform.h"
#include "platform/qt/TAboutBox.h"
#include "view/TCp1251.h"
#include "platform/qt/TDisplayMode.h"
#include "platform/qt/TEditToolsWindow.h"
#include "platform/qt/TGamepad.h"
#include "platform/qt/TGameSetupDialog.h"
#include "platform/qt/TMainWindow.h"
#include "platform/qt/TNewGameDialog.h"
#include "platform/qt/TQtPlatform.h"
#include "platform/qt/TSingleInstance.h"
#include "platform/sound/TSdlSoundLib.h"

namespace {

// SIGINT and SIGTERM close the window as the close box does, so the options are still saved.
int signalPipe[2] = {-1, -1};

void OnSignal(int)
{
    // Only async-signal-safe calls are allowed here; write is one, closing a widget is not.
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

void CloseOnSignals(QWidget& window)
{
    // The sockets must exist before the handlers are installed. On failure both signals keep their
    // default action.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &window);
    QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window] {
        char byte = 0;
        // Taking the byte out keeps the notifier from firing again for the same signal.
        [[maybe_unused]] const ssize_t got = ::read(signalPipe[0], &byte, 1);
        window.close();
    });
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

constexpr const char* usage =
    "Usage: quarrendell [--help | --version | --verify-replay FILE] [--]\n"
    "Quarrendell, an arcade puzzle game: dig, climb and take every treasure.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "  -v, --version  show the version and exit\n"
    "  --verify-replay FILE\n"
    "                 play a replay again without a window and say whether its game\n"
    "                 ends as recorded (exit status 0) or where it departs (1)\n"
    "\n"
    "The game keeps its levels, scores and options in its working folder;\n"
    "the launcher starts it in ${XDG_DATA_HOME:-~/.local/share}/quarrendell.\n"
    "The manual: %s\n";

// The exit status after an answer on standard output: a script reading it must learn that it
// got nothing (a full disk, a closed output).
int Written()
{
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return 0;
    std::fprintf(stderr, "quarrendell: cannot write to standard output: %s\n", std::strerror(errno));
    return 1;
}

const char* EndText(TReplayEnd end)
{
    switch (end) {
    case TReplayEnd::lost: return "the last life was lost";
    case TReplayEnd::finished: return "the last level was won";
    case TReplayEnd::gaveUp: return "the last life was given up";
    case TReplayEnd::left: return "left unfinished";
    }
    return "";
}

const char* FaultText(TReplayFault fault)
{
    switch (fault) {
    case TReplayFault::unreadable: return "cannot be read";
    case TReplayFault::foreign: return "is not a replay";
    case TReplayFault::newer: return "is a replay of a later version of the game";
    case TReplayFault::truncated: return "is cut short";
    case TReplayFault::damaged: return "is damaged";
    case TReplayFault::none: break;
    }
    return "";
}

// Plays a replay again headless and prints what its game came to: 0 when it ends as recorded,
// 1 when it departs, 2 for a file that is no replay.
int VerifyReplayFile(const char* fileName)
{
    TReplay replay;
    TReplayFault fault = TReplayFault::none;
    if (!replay.Read(fileName, &fault)) {
        std::fprintf(stderr, "quarrendell: %s %s\n", fileName, FaultText(fault));
        return 2;
    }
    THeadlessPlatform platform;
    const TReplayVerdict verdict = VerifyReplay(replay, platform);
    const TReplayOutcome& o = verdict.played;
    std::printf("map file: %s\nplayer: %s\nlevels reached: %d\nscore: %d\nlives: %d\nticks: %u\nend: %s\n",
        TCp1251::ToUtf8(replay.start.mapFileName).c_str(), TCp1251::ToUtf8(replay.start.playerName).c_str(),
        o.level, o.score, o.lives, o.ticks, EndText(replay.outcome.end));
    if (verdict.asRecorded)
        std::printf("the game ends as recorded\n");
    else
        std::printf("the game departs from its record by tick %u (recorded: level %d, score %d, lives %d, %u ticks)\n",
            verdict.departedAt, replay.outcome.level, replay.outcome.score, replay.outcome.lives, replay.outcome.ticks);
    const int written = Written();
    return written != 0 ? written : verdict.asRecorded ? 0 : 1;
}

// Answers the options a desktop program answers; true when the game is to start.
bool ReadOptions(int argc, char** argv, const std::string& manual, int& exitCode)
{
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            std::printf(usage, manual.empty() ? "not installed" : manual.c_str());
            exitCode = Written();
            return false;
        }
        if (std::strcmp(arg, "--verify-replay") == 0) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "quarrendell: --verify-replay needs a file\nTry 'quarrendell --help'.\n");
                exitCode = 2;
            } else {
                exitCode = VerifyReplayFile(argv[i + 1]);
            }
            return false;
        }
        if (std::strcmp(arg, "--version") == 0 || std::strcmp(arg, "-v") == 0) {
            std::printf("quarrendell %s\n", QUARRENDELL_VERSION);
            exitCode = Written();
            return false;
        }
        // "--" ends the options; the game takes no other arguments after it either.
        if (std::strcmp(arg, "--") == 0 && i + 1 == argc)
            return true;
        if (std::strcmp(arg, "--") == 0) {
            std::fprintf(stderr, "quarrendell: unexpected argument '%s'\nTry 'quarrendell --help'.\n", argv[i + 1]);
            exitCode = 2;
            return false;
        }
        std::fprintf(stderr, "quarrendell: %s '%s'\nTry 'quarrendell --help'.\n",
            arg[0] == '-' ? "unknown option" : "unexpected argument", arg);
        exitCode = 2;
        return false;
    }
    return true;
}

// The manual's place: where the install puts it beside the program, or in the build tree.
std::string FindManual()
{
    const QString programDir = QFileInfo(QFileInfo("/proc/self/exe").canonicalFilePath()).path();
    for (const char* place : {QUARRENDELL_INSTALLED_MANUAL, "manual.html"}) {
        const QFileInfo manual(QDir(programDir), QString::fromUtf8(place));
        if (manual.isFile())
            return manual.absoluteFilePath().toStdString();
    }
    return {};
}

// Qt's start-up chatter that tells the player nothing: kept from the terminal. A window system
// that cannot be reached is said in one line instead of Qt's paragraph and a core dump.
QtMessageHandler qtHandler = nullptr;
bool starting = true;
QByteArray startFault;

void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith("QStandardPaths: XDG_RUNTIME_DIR not set") ||
        message.startsWith("This plugin does not support propagateSizeHints()") ||
        // The About box itself tells the player where the manual is when nothing can open it.
        message.startsWith("Unable to detect a launcher for"))
        return;
    const bool platformPlugin = context.category != nullptr && std::strncmp(context.category, "qt.qpa.", 7) == 0;
    if (starting && platformPlugin && type != QtFatalMsg) {
        if (startFault.isEmpty())
            startFault = message.toLocal8Bit();
        return;
    }
    if (starting && type == QtFatalMsg) {
        const bool noDisplay = qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
        std::fprintf(stderr, "quarrendell: cannot open a window: %s\n",
            noDisplay ? "no display is set (DISPLAY is empty)"
            : startFault.isEmpty() ? "no window system found" : startFault.constData());
        std::_Exit(1);
    }
    qtHandler(type, context, message);
}

// Qt wants a UTF-8 character type and, in some of its versions, says so in four lines when the
// environment names none (LANG unset, or a locale of another code set). The game's texts do not
// depend on the locale: the character type quietly becomes C.UTF-8, as Qt would make it.
void UseUtf8CharacterType()
{
    if (!std::setlocale(LC_ALL, ""))
        std::setlocale(LC_ALL, "C");
    const char* codeset = nl_langinfo(CODESET);
    if (codeset && (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0))
        return;
    // LC_ALL would overrule the character type: it becomes the default of the other kinds.
    if (const char* all = std::getenv("LC_ALL"); all && *all) {
        ::setenv("LANG", all, 1);
        ::unsetenv("LC_ALL");
    }
    ::setenv("LC_CTYPE", "C.UTF-8", 1);
    std::setlocale(LC_ALL, "");
}

} // namespace

int main(int argc, char** argv)
{
    const std::string manual = FindManual();
    int exitCode = 0;
    if (!ReadOptions(argc, argv, manual, exitCode))
        return exitCode;
    UseUtf8CharacterType();
    qtHandler = qInstallMessageHandler(QuietMessages);
    QApplication app(argc, argv);
    starting = false;
    QApplication::setApplicationName("Quarrendell");
    // No display name: the window system would add it to the title of every dialog and box.
    QGuiApplication::setDesktopFileName(QUARRENDELL_DESKTOP_ID);
    // A second copy in the same folder would overwrite the first one's files.
    TSingleInstance instance;
    if (!instance.Claim()) {
        if (!instance.Failure().isEmpty()) {
            std::fprintf(stderr, "quarrendell: %s\n", instance.Failure().toLocal8Bit().constData());
            QMessageBox::critical(nullptr, "Quarrendell", instance.Failure());
            return 1;
        }
        if (!instance.Signalled())
            QMessageBox::information(nullptr, "Quarrendell", "Quarrendell is already running in this folder.");
        return 0;
    }
    try {
        TQtPlatform platform(std::make_unique<TSdlSoundLib>());
        platform.manualPath = manual;
        TMainWindow mainWindow(platform);
        TEditToolsWindow editTools(&mainWindow);
        platform.editTools = &editTools;
        TNewGameDialog newGame(&mainWindow);
        platform.newGameDialog = &newGame;
        TAboutBox about(&mainWindow);
        platform.aboutBox = &about;
        TGameSetupDialog gameSetup(&mainWindow);
        platform.gameSetupDialog = &gameSetup;
        CloseOnSignals(mainWindow);
        instance.Listen(&mainWindow);
        mainWindow.show();
        mainWindow.Display().AfterShow();
        // Without a window manager nothing gives the new window the keys.
        mainWindow.activateWindow();
        // The very first start begins with How to play, once the window stands.
        QTimer::singleShot(0, &mainWindow, [&mainWindow] {
            mainWindow.Form().ShowWelcomeIfDue();
            mainWindow.Sync();
        });
        TGamepad pad([&mainWindow](const TPadKeyEvent& event) { mainWindow.PadKey(event); });
        pad.Start();
        QApplication::exec();
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, "Quarrendell", QString::fromLocal8Bit(error.what()));
    }
    return 0;
}
