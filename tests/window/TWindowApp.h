// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QApplication>
#include <fstream>
#include <string>
#include <unistd.h>

// One application for every window test, on one offscreen screen of a known size, whatever the
// machine has.
constexpr int screenWidth = 2560;
constexpr int screenHeight = 1600;

inline QApplication& WindowApp()
{
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *app;
    const std::string config = "/tmp/quarrendell-window-screen-" + std::to_string(::getpid()) + ".json";
    std::ofstream(config) << R"({"screens":[{"name":"big","x":0,"y":0,"width":)" << screenWidth
                          << R"(,"height":)" << screenHeight
                          << R"(,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})";
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.c_str());
    static int argc = 1;
    static char name[] = "test_window";
    static char* argv[] = {name, nullptr};
    auto* app = new QApplication(argc, argv);
    std::remove(config.c_str());
    return *app;
}
