#include <QApplication>
#include <QMessageBox>
#include <exception>
#include <memory>

#include "platform/qt/TAboutBox.h"
#include "platform/qt/TEditToolsWindow.h"
#include "platform/qt/TGameSetupDialog.h"
#include "platform/qt/TMainWindow.h"
#include "platform/qt/TNewGameDialog.h"
#include "platform/qt/TQtPlatform.h"
#include "platform/sound/TSdlSoundLib.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quarrendell");
    QApplication::setApplicationDisplayName("Quarrendell");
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
        mainWindow.show();
        QApplication::exec();
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, "Quarrendell", QString::fromLocal8Bit(error.what()));
    }
    return 0;
}
