// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/TMainWindow.h"

#include <QAction>
#include <QActionGroup>
#include <algorithm>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QIcon>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>

#include "app/TMenuStates.h"
#include "platform/qt/TDisplayMode.h"
#include "platform/qt/TEditToolsWindow.h"
#include "platform/qt/TKeyMap.h"
#include "platform/qt/TText.h"
#include "view/TProgramIcon.h"

// Joins the game's form to Qt: input goes in, frames and menu states come out. Mouse, keyboard,
// pad, menu and timer events are passed to the form or its input handler, and each one handled
// ends in Sync, which copies the menu items' state to Qt's actions and starts the one-shot timer
// again if the game needs it. Frames arrive through Present at TCanvas, which keeps an opaque copy
// and paints it at a whole-number scale. Once closeEvent has set the closing flag, input and
// deferred calls are dropped.
TCanvas::TCanvas(QWidget* parent) : QWidget(parent)
{
    setFixedSize(480, 440);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

void TCanvas::Show(const TSurface* shown, const TRect* changed, int count)
{
    // Copying only the changed rectangles is enough when opaque already holds the rest of this
    // surface. The surface is known by its address and size alone, so other contents at the same
    // address need a whole copy.
    const bool same = shown == frame && shown != nullptr && opaque.width() == shown->width
        && opaque.height() == shown->height;
    frame = shown;
    // A null list or a negative count means that everything changed; a count of 0 with a list
    // copies and repaints nothing.
    if (!same || count < 0 || changed == nullptr) {
        // A surface with fewer pixels than its size promises is dropped, as CopyOpaque would read
        // past its end.
        if (frame && frame->width > 0 && frame->height > 0
            && frame->pixels.size() >= static_cast<size_t>(frame->width) * frame->height) {
            if (opaque.width() != frame->width || opaque.height() != frame->height)
                opaque = QImage(frame->width, frame->height, QImage::Format_RGB32);
            CopyOpaque(0, 0, frame->width, frame->height);
        } else {
            // With no frame paintEvent fills the widget with black, and the next surface shown is
            // copied whole, since it cannot match a null frame.
            frame = nullptr;
        }
        update();
        return;
    }
    // Each changed rectangle through the same scale and offset as the picture.
    const QRect target = FrameRect();
    const int scale = std::max(1, target.width() / 480);
    QRegion region;
    for (int i = 0; i < count; ++i) {
        const TRect& r = changed[i];
        // The pixels are copied at once, while update only asks for a later paint. paintEvent
        // therefore reads opaque and not the game's surface.
        CopyOpaque(r.x, r.y, r.width, r.height);
        region += QRect(target.x() + r.x * scale, target.y() + r.y * scale, r.width * scale, r.height * scale);
    }
    if (!region.isEmpty())
        update(region);
}

void TCanvas::CopyOpaque(int left, int top, int width, int height)
{
    // Clipping keeps a rectangle that sticks out of the picture from writing outside the image;
    // one wholly outside leaves both loops with nothing to do. The frame must have the size of
    // opaque, which Show sees to.
    const QRect r = QRect(left, top, width, height).intersected(opaque.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        // The game's rows follow each other without padding, so row y starts at y * width; QImage
        // finds its own rows through scanLine.
        const uint32_t* from = frame->pixels.data() + static_cast<size_t>(y) * frame->width;
        auto* to = reinterpret_cast<uint32_t*>(opaque.scanLine(y));
        // Format_RGB32 expects 0xFF in the top byte, whatever the game's surface holds there.
        for (int x = r.left(); x <= r.right(); ++x)
            to[x] = from[x] | 0xFF000000u;
    }
}

// In a 1920 x 1080 widget the scale is min(4, 2) = 2, so the picture is 960 x 880 at (480, 100). A
// widget smaller than 480 x 440 still gets scale 1, and the picture is cut off at its edges.
QRect TCanvas::FrameRect() const
{
    // The largest whole scale that fits, centred: every game pixel the same square of screen pixels.
    const int scale = std::max(1, std::min(width() / 480, height() / 440));
    const int w = 480 * scale;
    const int h = 440 * scale;
    return QRect((width() - w) / 2, (height() - h) / 2, w, h);
}

// The inverse of the placing in FrameRect: at scale 2 with the picture at (480, 100), the point
// (500, 120) is frame pixel (10, 10). Points in the black border are not clamped, so x = 400 gives
// -40.
QPoint TCanvas::ToFrame(QPoint point) const
{
    const QRect target = FrameRect();
    const int scale = std::max(1, target.width() / 480);
    return QPoint((point.x() - target.x()) / scale, (point.y() - target.y()) / scale);
}

void TCanvas::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // The widget is marked as painting itself opaquely, so Qt clears nothing beforehand: each
    // pixel asked for has to be drawn here, black included.
    if (!frame || opaque.isNull()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    const QRect target = FrameRect();
    if (target != rect()) {
        // Fullscreen: black around the picture.
        const QRegion around = QRegion(rect()).subtracted(QRegion(target));
        for (const QRect& r : around)
            painter.fillRect(r, Qt::black);
    }
    const QImage& image = opaque;
    // Only the frame pixels under the repainted part, each a whole square of the scale.
    const int scale = std::max(1, target.width() / 480);
    // The asked part is widened to whole frame pixels. With scale 2 and the picture at x = 480,
    // columns 483 to 486 touch frame pixels 1 to 3, which are drawn over columns 482 to 487.
    // Stretching a part that begins inside a pixel would shift the squares.
    for (const QRect& asked : event->region()) {
        const QRect shown = asked.intersected(target);
        if (shown.isEmpty())
            continue;
        const int left = (shown.left() - target.x()) / scale;
        const int top = (shown.top() - target.y()) / scale;
        const int right = (shown.right() - target.x()) / scale;
        const int bottom = (shown.bottom() - target.y()) / scale;
        // QRect's right and bottom are the last pixels inside it, hence the + 1.
        const QRect source(left, top, right - left + 1, bottom - top + 1);
        painter.drawImage(QRect(target.x() + left * scale, target.y() + top * scale, source.width() * scale,
                              source.height() * scale),
            image, source);
    }
}

// Takes the top left 16 x 20 pixels of the strip. Four times over they are 64 x 80, so a margin of
// 8 on either side centres them in the 80 x 80 icon. A smaller strip gives an empty icon.
QIcon HeroIcon(const TSurface& strip, uint32_t key)
{
    // The standing hero of the first skin, four times over, on a clear square.
    QImage icon(80, 80, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    if (strip.width < 16 || strip.height < 20)
        return QIcon();
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 16; ++x) {
            // The top byte is masked off before comparing, so key must be a plain 24-bit colour;
            // pixels that match it stay transparent.
            const uint32_t pixel = strip.At(x, y) & 0xFFFFFF;
            if (pixel == key)
                continue;
            for (int dy = 0; dy < 4; ++dy)
                for (int dx = 0; dx < 4; ++dx)
                    icon.setPixel(8 + 4 * x + dx, 4 * y + dy, 0xFF000000u | pixel);
        }
    return QIcon(QPixmap::fromImage(icon));
}

void TCanvas::mousePressEvent(QMouseEvent* event)
{
    if (onMouse)
        onMouse(TCanvasMouse::Down, ToFrame(event->position().toPoint()));
}

// Without mouse tracking Qt sends moves only while a button is held.
void TCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (onMouse)
        onMouse(TCanvasMouse::Move, ToFrame(event->position().toPoint()));
}

void TCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (onMouse)
        onMouse(TCanvasMouse::Up, ToFrame(event->position().toPoint()));
}

// The position is already in frame pixels, converted by the canvas with ToFrame.
void TMainWindow::Mouse(TCanvasMouse what, QPoint at)
{
    if (closing)
        return;
    switch (what) {
    case TCanvasMouse::Down: form.PaintBox1MouseDown(at.x(), at.y()); break;
    case TCanvasMouse::Move: form.PaintBox1MouseMove(at.x(), at.y()); break;
    case TCanvasMouse::Up: form.PaintBox1MouseUp(at.x(), at.y()); break;
    }
    Sync();
}

TMainWindow::TMainWindow(TQtPlatform& p) : platform(p), form(p)
{
    platform.Attach(this);
    setWindowTitle("Quarrendell");
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
        | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    canvas = new TCanvas(this);
    canvas->onMouse = [this](TCanvasMouse what, QPoint at) { Mouse(what, at); };
    setCentralWidget(canvas);
    // The canvas holds the keyboard focus, so its keys are caught by this filter and handed to the
    // window's own key handlers.
    canvas->installEventFilter(this);
    canvas->setFocus();

    // The timer fires once for each start, and Sync at the end of its handler decides whether it
    // runs again. Ticks cannot pile up behind a slow step.
    timer1.setSingleShot(true);
    timer1.setInterval(1);
    connect(&timer1, &QTimer::timeout, this, [this] {
        form.Timer1Timer();
        Sync();
    });

    // The menu is built before the first Sync, which finds the actions to update in bindings.
    BuildMenu();
    // Sized before the settings place the window, so that it opens wholly on a screen.
    display = std::make_unique<TDisplayMode>(*this, *canvas, form.shell);
    display->Load();
    form.keyBindings.Read(display->Settings(), form.menu);
    form.FormCreate();
    QIcon icon = HeroIcon(form.artwork.default_mask, form.maskColor);
    // Title bars and task bars ask for 16 px: the picture drawn for that size, not a blur.
    const TSurface small = ProgramIcon16(form.artwork);
    if (small.width == 16 && small.height == 16) {
        // This QImage only borrows the pixels of small, in rows of 16 * 4 bytes; copy() gives the
        // icon's picture memory of its own.
        const QImage image(reinterpret_cast<const uchar*>(small.pixels.data()), 16, 16, 16 * 4,
            QImage::Format_ARGB32);
        icon.addPixmap(QPixmap::fromImage(image.copy()));
    }
    QApplication::setWindowIcon(icon);
    canvas->Show(&form.frameBitmap);
    Sync();
    // The layout now holds the window at its size hint, so it follows the canvas's fixed size and
    // cannot be dragged larger.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

TMainWindow::~TMainWindow() = default;

void TMainWindow::BuildMenu()
{
    // Bindings and click handlers keep plain pointers to the menu items, so the items must stay
    // where they are for as long as the window lives.
    for (TMenuItem* top : form.menu.items) {
        if (top->items.empty()) {
            QAction* action = menuBar()->addAction(FromGame(top->caption));
            connect(action, &QAction::triggered, this, [this, top] { Click(top); });
            bindings.push_back({top, action, nullptr, QKeySequence(QString::fromStdString(top->shortcut))});
        } else {
            QMenu* menu = menuBar()->addMenu(FromGame(top->caption));
            // Esc closes the menu but leaves the bar holding the keys, and the arrows would walk
            // its titles instead of the hero: once no menu is open any more, the play field
            // takes them back. Going from one title to the next opens the next before this runs.
            connect(menu, &QMenu::aboutToHide, this, [this] {
                QTimer::singleShot(0, this, [this] {
                    // Checked only after the event loop has come round, because the menu is still
                    // closing when aboutToHide arrives. A popup or dialog opened by the chosen
                    // item keeps the focus.
                    if (!closing && !MenuOpen() && !QApplication::activePopupWidget() && !QApplication::activeModalWidget())
                        canvas->setFocus(Qt::PopupFocusReason);
                });
            });
            bindings.push_back({top, nullptr, menu, QKeySequence(QString::fromStdString(top->shortcut))});
            AddItems(menu, top->items);
        }
    }
}

void TMainWindow::AddItems(QMenu* menu, const std::vector<TMenuItem*>& items)
{
    // A submenu of marked choices only (skins, languages) shows them as one radio group.
    QActionGroup* group = nullptr;
    // all_of is true for an empty list, hence the first test. A single item that is not checkable
    // leaves the whole menu without a group.
    if (!items.empty() && std::all_of(items.begin(), items.end(), [](TMenuItem* i) { return i->checkable; })) {
        group = new QActionGroup(menu);
        group->setExclusive(true);
    }
    for (TMenuItem* item : items) {
        if (item->separator) {
            QAction* action = menu->addSeparator();
            // Separators are bound too, so that Sync can hide and show them.
            bindings.push_back({item, action, nullptr, QKeySequence()});
        } else if (!item->items.empty()) {
            QMenu* sub = menu->addMenu(FromGame(item->caption));
            bindings.push_back({item, sub->menuAction(), sub, QKeySequence()});
            AddItems(sub, item->items);
        } else {
            QAction* action = menu->addAction(FromGame(item->caption));
            if (group)
                group->addAction(action);
            connect(action, &QAction::triggered, this, [this, item] { Click(item); });
            bindings.push_back({item, action, nullptr, QKeySequence(QString::fromStdString(item->shortcut))});
        }
    }
}

// Finds the first item of that name, and gives null when there is none. For a submenu the answer
// is the action that stands for it in its parent.
QAction* TMainWindow::ActionFor(const char* itemName)
{
    for (TBinding& b : bindings)
        if (b.item->name == itemName)
            return b.menu ? b.menu->menuAction() : b.action;
    return nullptr;
}

void TMainWindow::Click(TMenuItem* item)
{
    // The item's own flag decides, since the action only shows what the last Sync copied.
    if (!item->enabled || closing)
        return;
    form.MenuClick(item->command);
    Sync();
}

void TMainWindow::Sync()
{
    // Has to come first: it brings the items up to date, and the loop below copies them to the
    // actions.
    UpdateMenuStates(form);
    for (TBinding& b : bindings) {
        TMenuItem* item = b.item;
        QAction* action = b.menu ? b.menu->menuAction() : b.action;
        if (!action || item->separator) {
            if (action)
                action->setVisible(item->visible);
            continue;
        }
        QString text = FromGame(item->caption);
        // Shown after a tab, the shortcut is only displayed: the window takes the keys itself,
        // so that a disabled item still swallows its shortcut.
        if (!item->shortcut.empty() && !b.menu)
            text += '\t' + b.shortcut.toString(QKeySequence::NativeText);
        if (action->text() != text)
            action->setText(text);
        if (b.menu && b.menu->title() != text)
            b.menu->setTitle(text);
        action->setEnabled(item->enabled);
        action->setCheckable(item->checkable);
        // setChecked emits toggled but not triggered, so copying the state here does not come back
        // as a Click.
        if (item->checkable)
            action->setChecked(item->checked);
        action->setVisible(item->visible);
    }
    // Armed only when its event would start the loop: an idle window never wakes.
    if (form.timerEnabled && TForm1::TimerStartsLoop(form.gameMode) && !timer1.isActive())
        timer1.start();
    if (platform.editTools)
        platform.editTools->Mirror();
}

// The static keeps the number from the first call. Registering anew each time would give a
// different type, and event() would not recognise what had been posted.
QEvent::Type TPostedKeyUp::Type()
{
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

bool TMainWindow::event(QEvent* e)
{
    // A key release that comes through the event queue. It is consumed even while closing, but
    // then no longer reaches the game.
    if (e->type() == TPostedKeyUp::Type()) {
        if (!closing) {
            input.GameKeyUp(static_cast<TPostedKeyUp*>(e)->key);
            Sync();
        }
        return true;
    }
    return QMainWindow::event(e);
}

bool TMainWindow::eventFilter(QObject* watched, QEvent* e)
{
    // Every key, Tab included, goes to the game rather than to focus handling.
    if (watched == canvas) {
        // Returning true keeps the canvas from handling the key as well.
        if (e->type() == QEvent::KeyPress) {
            keyPressEvent(static_cast<QKeyEvent*>(e));
            return true;
        }
        if (e->type() == QEvent::KeyRelease) {
            keyReleaseEvent(static_cast<QKeyEvent*>(e));
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

void TMainWindow::RouteKey(QKeyEvent* event)
{
    if (closing)
        return;
    const int key = VirtualKeyFromQt(event->key(), event->modifiers(), event->nativeScanCode());
    const int shift = ShiftFromQt(event->modifiers());
    if (event->type() == QEvent::KeyPress) {
        // Only text that becomes a single game byte from the space upwards is passed as a
        // character; Enter's carriage return (13) and a bare Shift give 0. The unsigned cast
        // matters for bytes above 127: 0xE4 counts as 228, where a signed char would make it
        // negative and lose the letter.
        const std::string typed = event->text().size() == 1 ? ToGame(event->text()) : std::string();
        const char character = typed.size() == 1 && static_cast<unsigned char>(typed[0]) >= ' ' ? typed[0] : 0;
        input.KeyDown(key, shift, event->isAutoRepeat(), character);
    } else {
        input.KeyUp(key, shift, event->isAutoRepeat());
    }
    Sync();
}

void TMainWindow::keyPressEvent(QKeyEvent* event) { RouteKey(event); }

void TMainWindow::keyReleaseEvent(QKeyEvent* event) { RouteKey(event); }

void TMainWindow::closeEvent(QCloseEvent* event)
{
    // A second close event skips the questions and the saving and is simply accepted.
    if (!closing) {
        // Asked before anything is changed, so a refusal leaves the window and the game as they
        // were.
        if (!form.FormCloseQuery()) {
            event->ignore();
            return;
        }
        // The window's place is read by the game's settings: leave fullscreen first.
        const bool wasFullscreen = display->Fullscreen();
        if (wasFullscreen)
            display->ToggleFullscreen();
        form.FormClose();
        form.keyBindings.Write(display->Settings());
        // By now the window has left fullscreen, so Save has to be told how it was before.
        display->Save(wasFullscreen);
        closing = true;
        // Takes the form's frame away from the canvas, which paints black from here on.
        canvas->Show(nullptr);
        timer1.stop();
    }
    event->accept();
    QApplication::quit();
}

void TMainWindow::PadKey(const TPadKeyEvent& event)
{
    // The pad plays the game only: not behind a dialog, nor for a player busy elsewhere.
    if (closing || QApplication::activeModalWidget() || !QApplication::activeWindow())
        return;
    // Pad events already carry the game's key, so they pass by VirtualKeyFromQt and bring neither
    // shift state nor character.
    if (event.down)
        input.GameKeyDown(event.key);
    else
        input.GameKeyUp(event.key);
    Sync();
}

void TMainWindow::WindowCommand(int command)
{
    display->Command(command);
    Sync();
}

void TMainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Only the loss of activation matters here; gaining it changes nothing in the game.
    if (event->type() != QEvent::ActivationChange || isActiveWindow() || closing)
        return;
    // Only when the player turned to another program: a dialog of our own opened during play
    // is part of the game.
    QTimer::singleShot(0, this, [this] {
        // While activation moves from this window to a dialog there can be a moment with no active
        // window. Looking again from the event loop sees where it ended up, and closing may have
        // been set in between.
        if (closing || QApplication::activeWindow() || QApplication::activeModalWidget())
            return;
        form.FormDeactivate();
        Sync();
    });
}

void TMainWindow::Present(const TSurface& frame, const TRect* changed, int count)
{
    canvas->Show(&frame, changed, count);
}

// Enabling starts nothing here: Sync starts the timer, once it has checked that the game mode
// needs it.
void TMainWindow::SetTimerEnabled(bool enabled)
{
    if (!enabled)
        timer1.stop();
}

// Submenus are in bindings too, so an open one counts as well.
bool TMainWindow::MenuOpen() const
{
    return std::any_of(bindings.begin(), bindings.end(), [](const TBinding& b) { return b.menu && b.menu->isVisible(); });
}

void TMainWindow::RequestPaint()
{
    // Painting waits for the event loop, so the caller finishes its own work first and FormPaint
    // does not run inside it.
    QTimer::singleShot(0, this, [this] {
        if (closing)
            return;
        form.FormPaint();
        Sync();
    });
}
