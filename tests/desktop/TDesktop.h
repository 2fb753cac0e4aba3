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

#include <poll.h>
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
        return Get().display >= 0;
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
        for (const char* tool : {"Xvfb", "openbox", "xdotool", "xprop"})
            if (std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) != 0) {
                why = std::string(tool) + " is not installed (tools/install-deps.sh --look)";
                return;
            }
        // A desktop whose window manager does not come up (on a busy machine openbox has been
        // seen to find no display where Xvfb had just said it listened) is started again.
        for (int attempt = 0; attempt < 3; ++attempt) {
            display = StartServer();
            if (display < 0) {
                why = "Xvfb did not start";
                return;
            }
            if (StartManager())
                return;
            std::fprintf(stderr, "openbox did not manage :%d; another desktop\n", display);
            Stop();
        }
        display = -1;
        why = "openbox did not manage the screen of Xvfb";
    }
    // openbox on the server's display; true once it manages the screen: it owns the screen's
    // window-manager selection then. A window mapped before that would stay unmanaged.
    bool StartManager()
    {
        const std::string name = ":" + std::to_string(display);
        manager = ::fork();
        if (manager == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            ::setenv("DISPLAY", name.c_str(), 1);
            ::execlp("openbox", "openbox", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::setenv("DISPLAY", name.c_str(), 1);
        const std::string managed =
            "DISPLAY=" + name + " xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'";
        for (int i = 0; i < 400; ++i) {
            if (std::system(managed.c_str()) == 0)
                return true;
            if (::waitpid(manager, nullptr, WNOHANG) == manager) {
                manager = -1;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        return false;
    }
    void Stop()
    {
        for (pid_t* pid : {&manager, &server})
            if (*pid > 0) {
                ::kill(*pid, SIGTERM);
                ::waitpid(*pid, nullptr, 0);
                *pid = -1;
            }
    }
    // An X server on a display that no other holds: Xvfb itself takes a free one and says which
    // once it listens. Its number, or -1. (Picking a number here could land on a server another
    // test started at the same moment, and the keys would go to that one's windows.)
    int StartServer()
    {
        int ends[2];
        if (::pipe(ends) != 0)
            return -1;
        server = ::fork();
        if (server == 0) {
            // A test that dies takes its desktop with it.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            ::close(ends[0]);
            const std::string fd = std::to_string(ends[1]);
            const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(ends[1]);
        std::string number;
        pollfd said{ends[0], POLLIN, 0};
        char c = 0;
        // A server that ends closes the pipe having said nothing.
        while (number.size() < 8 && ::poll(&said, 1, 20000) == 1 && ::read(ends[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(ends[0]);
        if (c == '\n' && !number.empty() && number.find_first_not_of("0123456789") == std::string::npos)
            return std::atoi(number.c_str());
        ::kill(server, SIGTERM);
        ::waitpid(server, nullptr, 0);
        server = -1;
        return -1;
    }

    ~TDesktop() { Stop(); }
    static TDesktop& Get()
    {
        static TDesktop desktop;
        return desktop;
    }

    pid_t server = -1;
    pid_t manager = -1;
    int display = -1;
    std::string why;
};
