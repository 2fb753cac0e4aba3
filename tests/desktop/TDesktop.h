// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A desktop of the test's own: an X server (Xvfb) of 1920 x 1080 with a window manager
// (openbox) on it, and the keys a player presses sent through the X server (xdotool), so that
// the game meets focus, menus and key releases as it does on a player's desktop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

class TDesktop {
public:
    static constexpr int width = 1920;
    static constexpr int height = 1080;

    // Starts the X server and the window manager once; false (with the reason) where the
    // machine has no Xvfb, openbox or xdotool.
    static bool Start(std::string& why)
    {
        why = Get().why;
        return Get().display > 0;
    }
    static std::string Display() { return ":" + std::to_string(Get().display); }

    // Runs a command of the desktop's tools to its end; its standard output.
    static std::string Run(const std::string& command)
    {
        const std::string line = "DISPLAY=" + Display() + " " + command + " 2>/dev/null";
        std::string out;
        if (FILE* pipe = ::popen(line.c_str(), "r")) {
            char buffer[256];
            while (std::fgets(buffer, sizeof buffer, pipe))
                out += buffer;
            ::pclose(pipe);
        }
        return out;
    }
    // A key or keys as the player presses them ("Right", "ctrl+n"), or keydown / keyup alone.
    static void Key(const std::string& keys) { Run("xdotool key --delay 30 " + keys); }
    static void KeyDown(const std::string& key) { Run("xdotool keydown " + key); }
    static void KeyUp(const std::string& key) { Run("xdotool keyup " + key); }
    // The id of the visible window of that exact title, 0 for none.
    static unsigned long WindowNamed(const std::string& title)
    {
        return std::strtoul(Run("xdotool search --onlyvisible --name '^" + title + "$'").c_str(), nullptr, 10);
    }

private:
    TDesktop()
    {
        for (const char* tool : {"Xvfb", "openbox", "xdotool"})
            if (std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) != 0) {
                why = std::string(tool) + " is not installed (tools/install-deps.sh --look)";
                return;
            }
        // A display taken by a server started side by side: try another.
        for (int attempt = 0; attempt < 10 && display == 0; ++attempt)
            display = StartServer(attempt);
        if (display == 0) {
            why = "Xvfb did not start";
            return;
        }
        const std::string name = ":" + std::to_string(display);
        manager = ::fork();
        if (manager == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            ::setenv("DISPLAY", name.c_str(), 1);
            ::execlp("openbox", "openbox", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::setenv("DISPLAY", name.c_str(), 1);
        // A window mapped before openbox manages the screen would stay unmanaged.
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
    }
    // An X server that answers, on a display of a high number (a desktop and the servers people
    // start by hand take the low ones); its number, or 0.
    int StartServer(int attempt)
    {
        const int n = 300 + static_cast<int>((::getpid() * 7 + attempt * 13) % 600);
        server = ::fork();
        if (server == 0) {
            // A test that dies takes its desktop with it.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            const std::string name = ":" + std::to_string(n);
            const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
            ::execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                static_cast<char*>(nullptr));
            ::_exit(127);
        }
        const std::string check = "DISPLAY=:" + std::to_string(n) + " xdotool getmouselocation >/dev/null 2>&1";
        for (int i = 0; i < 100; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            if (::waitpid(server, nullptr, WNOHANG) == server)
                break; // that display was taken
            if (std::system(check.c_str()) == 0)
                return n;
        }
        ::kill(server, SIGTERM);
        ::waitpid(server, nullptr, 0);
        server = -1;
        return 0;
    }

    ~TDesktop()
    {
        for (pid_t pid : {manager, server})
            if (pid > 0) {
                ::kill(pid, SIGTERM);
                ::waitpid(pid, nullptr, 0);
            }
    }
    static TDesktop& Get()
    {
        static TDesktop desktop;
        return desktop;
    }

    pid_t server = -1;
    pid_t manager = -1;
    int display = 0;
    std::string why;
};
