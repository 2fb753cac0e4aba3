// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/TDisplayMode.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <vector>

#include "app/TMainMenu.h"
#include "app/TShellChoices.h"
#include "app/TWindowPlacement.h"

namespace {

std::vector<TScreenRect> Screens()
{
    std::vector<TScreenRect> screens;
    // The primary screen first: a window off every screen is centred there.
    if (const QScreen* primary = QGuiApplication::primaryScreen()) {
        const QRect a = primary->availableGeometry();
        screens.push_back({a.x(), a.y(), a.width(), a.height()});
    }
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen == QGuiApplication::primaryScreen())
            continue;
        const QRect a = screen->availableGeometry();
        screens.push_back({a.x(), a.y(), a.width(), a.height()});
    }
    return screens;
}

// What the window adds around the scaled play field: the menu bar and the frame, which do not
// grow with the play field's pixels... except the menu bar's font, counted by the caller.
constexpr int frameAllowance = 40;

} // namespace

TDisplayMode::TDisplayMode(QMainWindow& w, QWidget& c, TShellChoices& s) : window(w), canvas(c), shown(s)
{
    baseFont = window.menuBar()->font();
    canvas.installEventFilter(this);
    window.installEventFilter(this);
}

bool TDisplayMode::CanPlaceWindows()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void TDisplayMode::Load()
{
    // A first start opens at a size for the screen it meets; later the player's own choice.
    if (!settings.Read()) {
        const std::vector<TScreenRect> screens = Screens();
        if (!screens.empty())
            settings.scale = TWindowPlacement::FirstScale(screens.front(), fieldHeight);
    }
    settings.scale = std::min(settings.scale, LargestWindowedScale());
    shown.holdToMove = settings.holdToMove;
    shown.visibleDeath = settings.visibleDeath;
    shown.welcomed = settings.welcomed;
    ApplyWindowed();
}

void TDisplayMode::AfterShow()
{
    if (settings.fullscreen && !fullscreen)
        ToggleFullscreen();
}

bool TDisplayMode::Save(bool fullscreenAtClose) const
{
    TShellSettings kept = settings;
    kept.fullscreen = fullscreenAtClose;
    // The game changes these; the file is written here alone.
    kept.holdToMove = shown.holdToMove;
    kept.visibleDeath = shown.visibleDeath;
    kept.welcomed = shown.welcomed;
    return kept.Write();
}

int TDisplayMode::LargestWindowedScale() const
{
    const int menuHeight = window.menuBar()->sizeHint().height();
    // The menu bar grows with the scale too, so it is counted as part of the field.
    return TWindowPlacement::FitScale(TShellSettings::maxScale, Screens(), fieldWidth, fieldHeight + menuHeight, 0,
        frameAllowance);
}

void TDisplayMode::ApplyWindowed()
{
    const int s = settings.scale;
    ScaleMenuBar(s);
    canvas.setMinimumSize(0, 0);
    canvas.setFixedSize(fieldWidth * s, fieldHeight * s);
    if (QLayout* layout = window.layout())
        layout->setSizeConstraint(QLayout::SetFixedSize);
    SyncMenu();
}

void TDisplayMode::ScaleMenuBar(int scale)
{
    QFont font = baseFont;
    if (scale > 1) {
        if (baseFont.pixelSize() > 0)
            font.setPixelSize(baseFont.pixelSize() * scale);
        else
            font.setPointSizeF(baseFont.pointSizeF() * scale);
    }
    QMenuBar* bar = window.menuBar();
    bar->setFont(font);
    for (QMenu* sub : bar->findChildren<QMenu*>())
        sub->setFont(font);
}

void TDisplayMode::SetScale(int scale)
{
    settings.scale = std::clamp(scale, 1, LargestWindowedScale());
    if (fullscreen) {
        SyncMenu(); // taken when fullscreen ends
        return;
    }
    ApplyWindowed();
    window.adjustSize();
    // Grown, the window must still lie wholly on its screen.
    if (!CanPlaceWindows())
        return;
    const QPoint placed = PlaceWindow(window.x(), window.y());
    if (placed != window.pos())
        window.move(placed);
}

void TDisplayMode::ToggleFullscreen()
{
    fullscreen = !fullscreen;
    if (fullscreen) {
        if (QLayout* layout = window.layout())
            layout->setSizeConstraint(QLayout::SetDefaultConstraint);
        // The fixed size of the windowed mode would keep the window from growing.
        window.setMinimumSize(0, 0);
        window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        canvas.setMinimumSize(fieldWidth, fieldHeight);
        canvas.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        ScaleMenuBar(1);
        ShowMenuBar(false);
        canvas.setMouseTracking(true);
        // The frame's own place: the inside's would come back shifted by the borders.
        normalFrame = window.pos();
        haveNormalFrame = true;
        const QWindow* handle = window.windowHandle();
        framedBefore = handle && !handle->frameMargins().isNull();
        window.showFullScreen();
        // Without a window manager nobody resizes the window for fullscreen: do it ourselves.
        if (const QScreen* screen = window.screen())
            window.setGeometry(screen->geometry());
    } else {
        window.showNormal();
        canvas.setMouseTracking(false);
        ShowMenuBar(true);
        ApplyWindowed();
        window.adjustSize();
        if (haveNormalFrame) {
            // Qt's idea of the borders is the fullscreen one (none) until the window manager
            // frames the window again: the place is checked once more when it has.
            MoveFrame(normalFrame.x(), normalFrame.y());
            // A window manager frames the window again without moving its inside, so no move
            // tells when: look a few times. Without one (no borders before) nothing changes.
            frameCheck.start();
            if (framedBefore)
                for (int ms : {100, 400, 1000, 1500})
                    QTimer::singleShot(ms, this, [this] { CheckFrame(); });
        }
    }
    shown.fullscreen = fullscreen;
    canvas.update();
}

void TDisplayMode::ShowMenuBar(bool show)
{
    window.menuBar()->setVisible(show);
}

void TDisplayMode::Command(int command)
{
    if (command >= cmdSize1x1 && command <= cmdSize8x1)
        SetScale(command - cmdSize1x1 + 1);
    else if (command == cmdFullscreen1)
        ToggleFullscreen();
    else if (command == cmdPausewheninactive1) {
        settings.pauseWhenInactive = !settings.pauseWhenInactive;
        shown.pauseWhenInactive = settings.pauseWhenInactive;
    }
}

QPoint TDisplayMode::PlaceWindow(int left, int top) const
{
    // The frame as the window manager reports it; before the window is shown, the inside and
    // the margins last known (none before the first show).
    QSize size = window.isVisible() ? window.size() : window.sizeHint();
    if (const QWindow* handle = window.windowHandle()) {
        const QMargins margins = handle->frameMargins();
        size += QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
    }
    const TScreenRect placed = TWindowPlacement::Place(left, top, size.width(), size.height(), Screens());
    return QPoint(placed.left, placed.top);
}

void TDisplayMode::MoveFrame(int left, int top)
{
    wantedFrame = QPoint(left, top);
    if (!CanPlaceWindows() || fullscreen)
        return;
    if (!window.isVisible()) {
        // Qt takes a place given before the first show as the frame's only for a window whose
        // size is settled; otherwise the inside would go there and the title bar above it.
        window.adjustSize();
        frameCheck.start();
    }
    const QPoint placed = PlaceWindow(left, top);
    if (placed != window.pos())
        window.move(placed);
}

void TDisplayMode::CheckFrame()
{
    // Until a moment after a place was asked for, the frame is put where it was asked to be,
    // wholly on a screen and borders counted, whenever the window manager has framed it.
    if (!frameCheck.isValid() || frameCheck.elapsed() > frameCheckMs || fullscreen || !CanPlaceWindows()
        || !window.isVisible())
        return;
    const QWindow* handle = window.windowHandle();
    if (!handle || handle->frameMargins().isNull())
        return;
    const QPoint placed = PlaceWindow(wantedFrame.x(), wantedFrame.y());
    if (placed != window.pos())
        window.move(placed);
}

QPoint TDisplayMode::FramePosition() const
{
    if (!CanPlaceWindows() || fullscreen)
        return wantedFrame;
    return window.pos();
}

void TDisplayMode::SyncMenu()
{
    shown.sizesShown = LargestWindowedScale();
    shown.scale = settings.scale;
    shown.fullscreen = fullscreen;
    shown.pauseWhenInactive = settings.pauseWhenInactive;
}

bool TDisplayMode::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &window) {
        if (event->type() == QEvent::Move || event->type() == QEvent::Show)
            CheckFrame();
        return false;
    }
    if (watched != &canvas || !fullscreen)
        return false;
    QMenuBar* bar = window.menuBar();
    if (event->type() == QEvent::MouseMove) {
        const auto* move = static_cast<QMouseEvent*>(event);
        // The menu bar comes back at the top edge and goes again once the pointer leaves it.
        const int y = move->position().toPoint().y();
        if (!bar->isVisible() && y <= 1)
            ShowMenuBar(true);
        else if (bar->isVisible() && y > bar->height() * 2 && !bar->activeAction())
            ShowMenuBar(false);
        // Moves without a button are only for the menu bar: the game follows drags alone.
        return move->buttons() == Qt::NoButton;
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt
        && !bar->isVisible())
        ShowMenuBar(true);
    return false;
}
