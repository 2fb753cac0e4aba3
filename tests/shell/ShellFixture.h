// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/headless/THeadlessPlatform.h"
#include "platform/qt/TMainWindow.h"
#include "platform/qt/TQtPlatform.h"

// The main window on the offscreen platform, in a folder of its own.
class QtShellTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "test_shell";
        static char* argv[] = {name, nullptr};
        // The Wayland check runs these tests again through a real compositor.
        if (qgetenv("QT_QPA_PLATFORM") != "wayland")
            qputenv("QT_QPA_PLATFORM", "offscreen");
        if (!QApplication::instance())
            new QApplication(argc, argv);
    }
    void SetUp() override
    {
        oldDir = std::filesystem::current_path();
        char pattern[] = "/tmp/quarrendell-shell-XXXXXX";
        dir = mkdtemp(pattern);
        std::filesystem::current_path(dir);
        platform = std::make_unique<TQtPlatform>(std::make_unique<TRecordingSoundLib>());
        window = std::make_unique<TMainWindow>(*platform);
        window->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        answerer.reset();
        window.reset();
        platform.reset();
        std::filesystem::current_path(oldDir);
        std::filesystem::remove_all(dir);
    }
    void Key(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(type, key, modifiers);
        QCoreApplication::sendEvent(window->Canvas(), &event);
    }
    // Whether the window system lets the program give its own windows the keys. A compositor
    // decides that itself, and weston headless has no keyboard to give.
    static bool OnWayland() { return QGuiApplication::platformName() == "wayland"; }
    static bool ProgramGivesTheKeys() { return !OnWayland(); }
    // The widget that has the keys now: the application's focus widget, or where the compositor
    // gives the keyboard to no window, the focus widget of the window on top.
    static QWidget* KeysWidget()
    {
        if (ProgramGivesTheKeys())
            return QApplication::focusWidget();
        QWidget* top = QApplication::activeModalWidget();
        if (!top)
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && dynamic_cast<TMainWindow*>(w))
                    top = w;
        return top ? top->focusWidget() : nullptr;
    }
    // A key as the window system delivers it: to whatever widget has the keys now.
    static void TypeKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = KeysWidget();
        ASSERT_NE(target, nullptr);
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers);
        QCoreApplication::sendEvent(target, &press);
        QCoreApplication::sendEvent(target, &release);
    }

    // From now on every modal window that comes up is answered by Return pressed in it, its
    // caption noted.
    void AnswerModalsWithReturn()
    {
        answerer = std::make_unique<QTimer>();
        answerer->setInterval(1);
        QObject::connect(answerer.get(), &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            shownTitles.push_back(modal->windowTitle().toStdString());
            QWidget* target = modal->focusWidget() ? modal->focusWidget() : modal;
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &press);
            // Whatever ignores Return is closed all the same, so that no test waits forever.
            if (modal->isVisible())
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
        });
        answerer->start();
    }
    // Lets the window system's pending events through, as the game's loop does.
    static void Settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    // Once play is armed, the 1 ms timer would start the game's loop inside processEvents, and
    // that loop runs until the mode leaves play, which nothing inside Settle does.
    void HoldTheLoop()
    {
        window->Form().timerEnabled = false;
        window->SetTimerEnabled(false);
    }

    std::filesystem::path oldDir;
    std::string dir;
    std::unique_ptr<TQtPlatform> platform;
    std::unique_ptr<TMainWindow> window;
    std::unique_ptr<QTimer> answerer;
    std::vector<std::string> shownTitles;
};
