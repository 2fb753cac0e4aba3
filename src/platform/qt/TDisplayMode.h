// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QElapsedTimer>
#include <QFont>
#include <QObject>
#include <QPoint>
#include <QRect>

#include "files/TShellSettings.h"

class QMainWindow;
class QWidget;
struct TShellChoices;

// The window's size and fullscreen: whole-number scales of the play field and the menu bar,
// kept in the window's own settings file.
class TDisplayMode : public QObject {
public:
    static constexpr int fieldWidth = 480;
    static constexpr int fieldHeight = 440;

    TDisplayMode(QMainWindow& window, QWidget& canvas, TShellChoices& shown);

    // Reads the settings and sizes the window before it is shown.
    void Load();
    // Fullscreen from the settings, once the window is on screen.
    void AfterShow();
    // Fullscreen is kept as it was when the window closed.
    bool Save(bool fullscreenAtClose) const;

    // A window command of the menu (a size, fullscreen, pause when inactive).
    void Command(int command);
    void SetScale(int scale);
    void ToggleFullscreen();

    int Scale() const { return settings.scale; }
    // The settings record, for the other parts that keep lines in the file (the key bindings).
    TShellSettings& Settings() { return settings; }
    bool Fullscreen() const { return fullscreen; }
    bool PauseWhenInactive() const { return settings.pauseWhenInactive; }

    // Where the window's frame goes for a saved place, so that it lies wholly on a screen,
    // borders and title bar included.
    QPoint PlaceWindow(int left, int top) const;
    // The frame's place (title bar and borders included), as the settings file keeps it. Where
    // the window system does not let a program place its windows (Wayland), the place asked
    // for is kept as it was and handed back.
    void MoveFrame(int left, int top);
    QPoint FramePosition() const;
    // Whether the window system lets a program place its own windows.
    static bool CanPlaceWindows();
    // Tells the game the sizes the screens can hold and the choices, for its menu.
    void SyncMenu();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int LargestWindowedScale() const;
    void ApplyWindowed();
    void CheckFrame();
    void ScaleMenuBar(int scale);
    void ShowMenuBar(bool show);

    QMainWindow& window;
    QWidget& canvas;
    TShellChoices& shown;
    TShellSettings settings;
    QFont baseFont;
    bool fullscreen = false;
    // The frame's place before fullscreen.
    QPoint normalFrame;
    bool haveNormalFrame = false;
    bool framedBefore = false; // a window manager had framed it then
    // The place last asked for, and since when: for a moment after, the frame is put there
    // again once the window manager has framed the window, since before that Qt can only guess
    // how far the frame reaches beyond the inside.
    QPoint wantedFrame{177, 20};
    QElapsedTimer frameCheck;
    static constexpr int frameCheckMs = 1600;
};
