#include <QApplication>
#include <QMessageBox>
#include <QSocketNotifier>
#include <csignal>
#include <exception>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/qt/TAboutBox.h"
#include "platform/qt/TDisplayMode.h"
#include "platform/qt/TEditToolsWindow.h"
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
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

void CloseOnSignals(QWidget& window)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &window);
    QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window] {
        char byte = 0;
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

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quarrendell");
    QApplication::setApplicationDisplayName("Quarrendell");
    // A second copy in the same folder would overwrite the first one's files.
    TSingleInstance instance;
    if (!instance.Claim()) {
        if (!instance.Signalled())
            QMessageBox::information(nullptr, "Quarrendell", "Quarrendell is already running in this folder.");
        return 0;
    }
    try {
        TQtPlatform platform(std::make_unique<TSdlSoundLib>());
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
        QApplication::exec();
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, "Quarrendell", QString::fromLocal8Bit(error.what()));
    }
    return 0;
}
