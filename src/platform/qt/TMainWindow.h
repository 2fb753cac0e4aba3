// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QEvent>
#include <QImage>
#include <QMainWindow>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "app/TForm1.h"
#include "app/TInputRouter.h"
#include "platform/qt/TQtPlatform.h"
#include "app/TPadKeys.h"

class QAction;
class TDisplayMode;
class QIcon;

// The program's icon, drawn from a sprite strip.
QIcon HeroIcon(const TSurface& strip, uint32_t key);
class QMenu;
struct TMenuItem;

// What the mouse did on the play field.
enum class TCanvasMouse { Down, Move, Up };

// Draws the game's latest frame, scaled without smoothing.
class TCanvas : public QWidget {
public:
    explicit TCanvas(QWidget* parent);
    // Shows a frame; when it is the one shown before, only the changed rectangles (frame
    // pixels; a count below 0 for all of it) are repainted.
    void Show(const TSurface* frame, const TRect* changed = nullptr, int count = -1);
    // Where the frame is drawn, and a point of the widget in the frame's pixels.
    QRect FrameRect() const;
    QPoint ToFrame(QPoint point) const;

    // Set by the owner: the mouse on the canvas, at a point in the frame's pixels.
    std::function<void(TCanvasMouse what, QPoint at)> onMouse;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The frame's pixels copied with the 0xFF top byte that Format_RGB32 requires: the game's
    // surfaces leave it 0, and a compositor that blends (Wayland) would show through them.
    void CopyOpaque(int left, int top, int width, int height);

    const TSurface* frame = nullptr;
    QImage opaque;
};

// A key release the game posted, queued behind the window system's own events.
class TPostedKeyUp : public QEvent {
public:
    static QEvent::Type Type();
    explicit TPostedKeyUp(int key) : QEvent(Type()), key(key) {}
    int key;
};

// The main window: menus, keys, the canvas and the game's timer, around the game's own logic.
class TMainWindow : public QMainWindow {
public:
    explicit TMainWindow(TQtPlatform& platform);
    ~TMainWindow() override;

    TForm1& Form() { return form; }
    // Every key from any source enters the game here.
    TInputRouter& Input() { return input; }
    // A key press or release of any of our windows, translated into the router.
    void RouteKey(QKeyEvent* event);
    TCanvas* Canvas() { return canvas; }
    QAction* ActionFor(const char* itemName);

    // A count below 0: all of the frame changed.
    void Present(const TSurface& frame, const TRect* changed, int count);
    void WindowCommand(int command);
    // A key from the gamepad: through the same router as the keyboard's.
    void PadKey(const TPadKeyEvent& event);
    TDisplayMode& Display() { return *display; }
    void SetTimerEnabled(bool enabled);
    // Mirrors the menu records and restarts the timer after the game handled an event.
    void Sync();
    void RequestPaint();
    // A menu of the menu bar is open.
    bool MenuOpen() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct TBinding {
        TMenuItem* item;
        QAction* action; // null for a top-level menu
        QMenu* menu;     // null for a plain item
        QKeySequence shortcut; // shown only; the router takes the keys
    };

    void BuildMenu();
    void AddItems(QMenu* menu, const std::vector<TMenuItem*>& items);
    void Click(TMenuItem* item);
    void Mouse(TCanvasMouse what, QPoint at);

    TQtPlatform& platform;
    TForm1 form;
    TFormKeySink keySink{form};
    TInputRouter input{form.menu, keySink};
    TCanvas* canvas = nullptr;
    std::unique_ptr<TDisplayMode> display;
    QTimer timer1;
    std::vector<TBinding> bindings;
    bool closing = false;
};
