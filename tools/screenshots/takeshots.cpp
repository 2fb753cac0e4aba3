// SPDX-License-Identifier: GPL-3.0-or-later
// Takes the screenshots of the desktop metadata from the real game: the Qt window with its menus,
// driven through its own keys, menus and dialogs on the offscreen platform, in a scratch folder
// seeded with the game's files.
// Usage: takeshots <data folder> <output folder>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>

#include "platform/qt/TAboutBox.h"
#include "platform/qt/TEditToolsWindow.h"
#include "platform/qt/TGameSetupDialog.h"
#include "platform/qt/TMainWindow.h"
#include "platform/qt/TNewGameDialog.h"
#include "platform/qt/TQtPlatform.h"
#include "platform/sound/TSdlSoundLib.h"

namespace {

struct TStep {
    int afterMs;
    std::function<bool()> ready; // none: at once
    std::function<void()> action;
};

void TryStep(std::shared_ptr<std::deque<TStep>> steps);

// Runs the steps one after the other, each after its pause and once it is ready, inside
// whatever event loop is running then: the game's own loop and the dialogs' loops deliver the
// timers too. The next step is due before a step acts, so that it can answer a dialog that
// step opens.
void RunSteps(std::shared_ptr<std::deque<TStep>> steps)
{
    if (steps->empty())
        return;
    QTimer::singleShot(steps->front().afterMs, [steps] { TryStep(steps); });
}

void TryStep(std::shared_ptr<std::deque<TStep>> steps)
{
    if (steps->front().ready && !steps->front().ready()) {
        QTimer::singleShot(2, [steps] { TryStep(steps); });
        return;
    }
    TStep step = std::move(steps->front());
    steps->pop_front();
    RunSteps(steps);
    step.action();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <data folder> <output folder>\n", argv[0]);
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path data = fs::absolute(argv[1]);
    const fs::path out = fs::absolute(argv[2]);
    std::error_code error;
    fs::create_directories(out, error);
    char pattern[] = "/tmp/quarrendell-screenshots-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        std::perror("takeshots");
        return 1;
    }
    const fs::path scratch = pattern;
    for (const fs::directory_entry& entry : fs::directory_iterator(data))
        fs::copy(entry.path(), scratch / entry.path().filename(), error);
    fs::current_path(scratch);

    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quarrendell");
    int failures = 0;
    {
        TQtPlatform platform(std::make_unique<TSdlSoundLib>());
        TMainWindow window(platform);
        TEditToolsWindow editTools(&window);
        platform.editTools = &editTools;
        TNewGameDialog newGame(&window);
        platform.newGameDialog = &newGame;
        TAboutBox about(&window);
        platform.aboutBox = &about;
        TGameSetupDialog gameSetup(&window);
        platform.gameSetupDialog = &gameSetup;
        window.show();

        auto key = [&window](QEvent::Type type, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QKeyEvent event(type, code, modifiers);
            QCoreApplication::sendEvent(window.Canvas(), &event);
        };
        auto tap = [key](int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            key(QEvent::KeyPress, code, modifiers);
            key(QEvent::KeyRelease, code, modifiers);
        };
        auto shoot = [&window, &out, &failures](const char* name) {
            if (!window.grab().save(QString::fromStdString((out / name).string()), "PNG")) {
                std::fprintf(stderr, "takeshots: cannot write %s\n", (out / name).c_str());
                ++failures;
            }
        };
        auto answer = [](const std::function<void(QDialog&)>& fill) {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                fill(*dialog);
                dialog->accept();
            }
        };
        auto menu = [&window](const char* item) {
            if (QAction* action = window.ActionFor(item))
                action->trigger();
        };

        // The game plays by its ticks, so at a quicker pace it plays the same: counted in ticks
        // (a tick at the usual speed is 76 ms), the pictures need no wait for the clock.
        TForm1& form = window.Form();
        form.frameDelay = 4;
        uint32_t mark = 0;
        auto steps = std::make_shared<std::deque<TStep>>();
        auto add = [&steps](int afterMs, std::function<void()> action, std::function<bool()> ready = nullptr) {
            steps->push_back({afterMs, std::move(ready), std::move(action)});
        };
        auto waiting = [&form] { return form.gameMode == gmReady && !QApplication::activeModalWidget(); };
        // A step `ticks` ticks of play after the step that set the mark.
        auto after = [&form, &mark](uint32_t ticks) {
            return [&form, &mark, ticks] { return form.tickCount - mark >= ticks; };
        };
        auto markNow = [&form, &mark] { mark = form.tickCount; };
        // A new game on the first level: the name is asked, the first arrow starts play.
        add(100, [tap] { tap(Qt::Key_N, Qt::ControlModifier); });
        add(0, [answer] { answer([](QDialog&) {}); });
        add(0, [key] { key(QEvent::KeyPress, Qt::Key_Left); }, waiting);
        add(0, [key] { key(QEvent::KeyRelease, Qt::Key_Left); });
        add(0, [key, markNow] {
            markNow();
            key(QEvent::KeyPress, Qt::Key_Left);
        });
        add(0, [key] { key(QEvent::KeyRelease, Qt::Key_Left); }, after(12));
        add(0, [tap, markNow] {
            markNow();
            tap(Qt::Key_Space);
        });
        add(0, [shoot] { shoot("quarrendell-play.png"); }, after(7));
        // The jungle map file, chosen in Game setup, brings its own skin.
        add(0, [tap] { tap(Qt::Key_Escape); });
        add(0, [menu] { menu("Gamesetup1"); });
        add(0, [answer] {
            answer([](QDialog& dialog) {
                if (auto* list = dialog.findChild<QComboBox*>())
                    list->setCurrentIndex(list->findText("vorlum.lvl"));
            });
        });
        add(0, [tap] { tap(Qt::Key_N, Qt::ControlModifier); }, [] { return !QApplication::activeModalWidget(); });
        add(0, [answer] { answer([](QDialog&) {}); });
        add(0, [key] { key(QEvent::KeyPress, Qt::Key_Right); }, waiting);
        add(0, [key] { key(QEvent::KeyRelease, Qt::Key_Right); });
        add(0, [key, markNow] {
            markNow();
            key(QEvent::KeyPress, Qt::Key_Right);
        });
        add(0, [key, markNow] {
            markNow();
            key(QEvent::KeyRelease, Qt::Key_Right);
        }, after(16));
        add(0, [shoot] { shoot("quarrendell-jungle.png"); }, after(4));
        // The editor on the same map file.
        add(0, [tap] { tap(Qt::Key_Escape); });
        add(0, [tap] { tap(Qt::Key_F5, Qt::ShiftModifier); });
        add(0, [answer] { answer([](QDialog&) {}); });
        add(300, [shoot] { shoot("quarrendell-editor.png"); });
        add(0, [&window] { window.close(); });
        add(0, [] { QApplication::quit(); });
        RunSteps(steps);
        QApplication::exec();
    }
    fs::current_path(out);
    fs::remove_all(scratch, error);
    return failures == 0 ? 0 : 1;
}
