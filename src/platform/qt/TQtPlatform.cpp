// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/TQtPlatform.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSocketNotifier>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>

#include "app/TNotePlace.h"
#include "platform/qt/TAboutBox.h"
#include "platform/qt/TDisplayMode.h"
#include "platform/qt/TEditToolsWindow.h"
#include "platform/qt/TReplayWindows.h"
#include "platform/qt/TEditorDialogs.h"
#include "platform/qt/TFirstHourDialogs.h"
#include "platform/qt/TGameSetupDialog.h"
#include "platform/qt/TKeyMap.h"
#include "platform/qt/TKeysDialog.h"
#include "platform/qt/TMainWindow.h"
#include "platform/qt/TNewGameDialog.h"
#include "platform/qt/TText.h"

namespace {

// Carries out the game's requests on Qt: time, event waits, frames, dialogs, notes, the clipboard
// and the window. Times count in nanoseconds from one monotonic start, and the last tick handed to
// the game is the base of the next timed wait. Event pumping ends in the main window's Sync, so
// that menus and timer follow what the events changed. Calls that need the main window do nothing,
// or give a neutral answer, until Attach has set it. Most modal dialogs follow one pattern: run,
// let the box go, then give the keys back to the play field.
int64_t MonotonicNs()
{
    timespec now = {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Reading takes the expiry count, so the descriptor stops being readable; left unread, the
// notifier would keep firing. The descriptor is non-blocking, so a read with nothing expired
// returns at once, and the result does not matter.
void DrainTimer(int fd)
{
    uint64_t expirations = 0;
    [[maybe_unused]] const ssize_t got = ::read(fd, &expirations, sizeof expirations);
}

} // namespace

// Prepares both ways of ending a timed wait: the timerfd with its notifier, and wakeTimer for when
// timerfd_create fails and wakeFd stays below 0.
TQtPlatform::TQtPlatform(std::unique_ptr<TSoundLib> s) : sound(std::move(s)), startNs(MonotonicNs())
{
    wakeTimer.setSingleShot(true);
    wakeTimer.setTimerType(Qt::PreciseTimer);
    wakeFd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (wakeFd >= 0) {
        wakeNotifier = std::make_unique<QSocketNotifier>(wakeFd, QSocketNotifier::Read);
        // The notifier's work is to make the event loop return; the handler merely empties the
        // descriptor. It holds a copy of the number, not this object.
        QObject::connect(wakeNotifier.get(), &QSocketNotifier::activated, [fd = wakeFd] { DrainTimer(fd); });
    }
    // An unset or empty variable leaves the log off. Opening with "w" empties a log that was there
    // before.
    if (const char* path = std::getenv("QUARRENDELL_PRESENT_LOG"); path && *path) {
        presentLog = std::fopen(path, "w");
        if (presentLog)
            std::setvbuf(presentLog, nullptr, _IOLBF, 0); // every line lands, even if the game is killed
    }
}

TQtPlatform::~TQtPlatform()
{
    // The notifier must go before the descriptor is closed, or Qt would still be watching a closed
    // number.
    wakeNotifier.reset();
    if (wakeFd >= 0)
        ::close(wakeFd);
    if (presentLog)
        std::fclose(presentLog);
}

// Rounds down to whole milliseconds: 1,999,999 ns after the start is still 1.
int64_t TQtPlatform::ElapsedMs() const
{
    return (MonotonicNs() - startNs) / 1000000;
}

// Keeps the unwrapped tick for WaitForEvents. The returned 32 bits wrap after about 49.7 days, but
// the deadline is reckoned from the 64-bit value and does not jump then.
uint32_t TQtPlatform::GetTickCount()
{
    lastTickMs = ElapsedMs();
    return static_cast<uint32_t>(lastTickMs);
}

void TQtPlatform::ProcessMessages()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (mainWindow)
        mainWindow->Sync();
}

// The timeout runs from the last GetTickCount, not from this call, so time the game spent working
// since then is already taken off. Any event ends the wait early, so a return does not mean that
// the deadline has come; the caller has to look at the clock again.
void TQtPlatform::WaitForEvents(uint32_t timeoutMs)
{
    if (timeoutMs == waitForever) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    } else if (wakeFd >= 0) {
        // The deadline is the very nanosecond the clock reaches the caller's tick plus the
        // timeout: a timer rounded to whole milliseconds from now would make each frame late.
        const int64_t deadline = startNs + (lastTickMs + static_cast<int64_t>(timeoutMs)) * 1000000;
        // With startNs 5,000,000,000, a last tick of 1200 and a timeout of 16, the deadline is
        // 6,216,000,000 ns: 6 seconds and 216,000,000 ns. The split keeps tv_nsec below a second,
        // as timerfd_settime demands.
        itimerspec at = {};
        at.it_value.tv_sec = static_cast<time_t>(deadline / 1000000000);
        at.it_value.tv_nsec = static_cast<long>(deadline % 1000000000);
        // The time is absolute on the same clock as startNs. A deadline already past expires at
        // once, so a late frame does not wait.
        timerfd_settime(wakeFd, TFD_TIMER_ABSTIME, &at, nullptr);
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        // An all-zero time disarms the timer. Without this, a wait ended early by a key or the
        // mouse would leave its old deadline armed to wake a later wait.
        const itimerspec off = {};
        timerfd_settime(wakeFd, 0, &off, nullptr);
        // Takes an expiry that the notifier has not read yet, so that it cannot end the next wait
        // too soon.
        DrainTimer(wakeFd);
    } else {
        // Here the timeout counts from now in whole milliseconds, so frames are less exact than
        // with the timerfd.
        wakeTimer.start(static_cast<int>(timeoutMs));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        wakeTimer.stop();
    }
    if (mainWindow)
        mainWindow->Sync();
}

// The count goes up for each present, with or without a log or a main window. A present 1,234,567
// ns after the start is written as 1.235, followed by the frame delay.
void TQtPlatform::LogPresent()
{
    ++presentCount;
    if (presentLog && mainWindow)
        std::fprintf(presentLog, "%.3f %d\n", static_cast<double>(MonotonicNs() - startNs) / 1e6,
            static_cast<int>(mainWindow->Form().frameDelay));
}

// No rectangles and a count of -1 stand for the whole frame; PresentChanges passes its own
// through.
void TQtPlatform::Present(const TSurface& frame)
{
    LogPresent();
    if (mainWindow)
        mainWindow->Present(frame, nullptr, -1);
}

void TQtPlatform::PresentChanges(const TSurface& frame, const TRect* changed, int count)
{
    LogPresent();
    if (mainWindow)
        mainWindow->Present(frame, changed, count);
}

void TQtPlatform::Invalidate()
{
    if (mainWindow)
        mainWindow->RequestPaint();
}

void TQtPlatform::SetTimerEnabled(bool enabled)
{
    if (mainWindow)
        mainWindow->SetTimerEnabled(enabled);
}

// The event goes behind those already queued and is handled when events are next processed, not
// within this call. Qt takes ownership and deletes it, so it must come from new.
void TQtPlatform::PostKeyUp(int key)
{
    if (!mainWindow)
        return;
    QCoreApplication::postEvent(mainWindow, new TPostedKeyUp(key));
}

// The box lives inside RunMessageBox and is destroyed when that returns, so the focus goes back
// after the box is gone.
int TQtPlatform::MessageBox(const std::string& caption, const std::string& text, TMsgIcon icon, TMsgButtons buttons)
{
    const int answer = RunMessageBox(caption, text, icon, buttons);
    ReturnFocus();
    return answer;
}

int TQtPlatform::RunMessageBox(const std::string& caption, const std::string& text, TMsgIcon icon, TMsgButtons buttons)
{
    QMessageBox box(mainWindow);
    box.setWindowTitle(FromGame(caption));
    box.setText(FromGame(text));
    switch (icon) {
    case mbIconError: box.setIcon(QMessageBox::Critical); break;
    case mbIconWarning: box.setIcon(QMessageBox::Warning); break;
    case mbIconQuestion: box.setIcon(QMessageBox::Question); break;
    case mbIconInformation: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    // The two kinds differ only in which button Enter presses. Whatever is not Yes, closing the
    // box included, counts as mrNo.
    if (buttons == mbYesNo || buttons == mbNoYes) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(buttons == mbNoYes ? QMessageBox::No : QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes ? mrYes : mrNo;
    }
    if (buttons == mbYesNoCancel) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        // Esc and the close box press Cancel, so leaving without an answer gives mrCancel and not
        // mrNo.
        box.setEscapeButton(QMessageBox::Cancel);
        const int pressed = box.exec();
        return pressed == QMessageBox::Yes ? mrYes : pressed == QMessageBox::No ? mrNo : mrCancel;
    }
    // Other button sets get a lone OK, and the answer is mrOK however the box was closed.
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return mrOK;
}

// Without a dialog the answer is false, the same as when the player cancels. The setup dialog
// below works alike.
bool TQtPlatform::RunNewGameDialog(TNewGameDialogData& data)
{
    const bool ok = newGameDialog && newGameDialog->Run(data);
    ReturnFocus();
    return ok;
}

bool TQtPlatform::RunGameSetupDialog(TGameSetupDialogData& data)
{
    const bool ok = gameSetupDialog && gameSetupDialog->Run(data);
    ReturnFocus();
    return ok;
}

bool TQtPlatform::RunChoiceDialog(TChoiceDialogData& data)
{
    // The leading :: reaches the free function; inside the class the plain name would find this
    // method. The same holds for the dialogs below that are called this way.
    const bool ok = ::RunChoiceDialog(mainWindow, data);
    ReturnFocus();
    return ok;
}

bool TQtPlatform::RunHowToPlay(THowToPlayData& data)
{
    const bool ok = ::RunHowToPlay(mainWindow, data);
    ReturnFocus();
    return ok;
}

bool TQtPlatform::RunPracticeDialog(TPracticeDialogData& data)
{
    const bool ok = ::RunPracticeDialog(mainWindow, data);
    ReturnFocus();
    return ok;
}

bool TQtPlatform::RunTextDialog(TTextDialogData& data)
{
    const bool ok = ::RunTextDialog(mainWindow, data);
    ReturnFocus();
    return ok;
}

bool TQtPlatform::RunKeysDialog(TKeysDialogData& data)
{
    const bool ok = ::RunKeysDialog(mainWindow, data);
    ReturnFocus();
    return ok;
}

void TQtPlatform::RunAboutDialog(const TAboutDialogData& data)
{
    if (aboutBox)
        aboutBox->Run(data);
    ReturnFocus();
}

void TQtPlatform::ReturnFocus()
{
    // Without a window manager nobody hands the keys back to the main window when a dialog
    // closes; the keys must reach the play field at once.
    if (!mainWindow || !mainWindow->isVisible())
        return;
    // The window is activated first, since a widget's focus takes effect only in the active
    // window.
    mainWindow->activateWindow();
    mainWindow->Canvas()->setFocus(Qt::ActiveWindowFocusReason);
}

// Works in two stages: up to 150 ms of quiet polling, then a modal box that polls every 30 ms.
// True means the check finished, false that the player left the box first. Each poll also updates
// permille, the progress from 0 to 1000.
bool TQtPlatform::RunCheckProgress(const TCheckDialogData& data)
{
    int permille = 0;
    // Most levels are answered at once: the progress box shows only for a check that takes a
    // moment, so that it does not flash.
    QElapsedTimer waited;
    waited.start();
    bool done = data.poll(permille);
    while (!done && waited.elapsed() < 150) {
        // Keys and clicks stay queued during the quiet stage, so none can act on the game while
        // the check runs. The short sleep keeps the loop from using a whole processor.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        QThread::msleep(5);
        done = data.poll(permille);
    }
    // No box was opened, so the focus has not moved and need not be returned.
    if (done)
        return true;
    QProgressDialog progress(FromGame(data.working), FromGame(data.cancel), 0, 1000, mainWindow);
    progress.setWindowTitle(FromGame(data.caption));
    progress.setWindowModality(Qt::ApplicationModal);
    // Reaching 1000 must not close or reset the box by itself; it closes when poll says done. The
    // minimum duration of 0 leaves out Qt's own delay, as the wait has already been made above.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setMinimumDuration(0);
    progress.setValue(permille);
    QTimer poll;
    // The lambda uses this function's locals by reference. That holds because exec keeps the
    // function running and the timer is stopped before they go.
    QObject::connect(&poll, &QTimer::timeout, &progress, [&] {
        done = data.poll(permille);
        progress.setValue(permille);
        if (done)
            progress.accept();
    });
    poll.start(30);
    // Esc and Cancel reject the box.
    progress.exec();
    poll.stop();
    ReturnFocus();
    return done;
}

// OK and Esc give chkClosed. The watch button exists only when canWatch is set, and the enemies
// button needs a caption as well, so their pointers can be null and are tested before the
// comparison.
int TQtPlatform::RunCheckAnswer(const TCheckDialogData& data, const std::string& answer, bool canWatch)
{
    QMessageBox box(mainWindow);
    box.setWindowTitle(FromGame(data.caption));
    box.setText(FromGame(answer));
    box.setIcon(canWatch ? QMessageBox::Information : QMessageBox::Warning);
    QPushButton* ok = box.addButton(QMessageBox::Ok);
    QPushButton* watch = canWatch ? box.addButton(FromGame(data.watch), QMessageBox::AcceptRole) : nullptr;
    QPushButton* enemies =
        canWatch && !data.enemies.empty() ? box.addButton(FromGame(data.enemies), QMessageBox::AcceptRole) : nullptr;
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    // Below the window where the screen has room for it, so that the route drawn on the canvas
    // stays in sight while the answer is read.
    if (mainWindow && mainWindow->screen() && !mainWindow->isFullScreen()) {
        const QRect room = mainWindow->screen()->availableGeometry();
        // Starts one pixel under the window's frame. With the frame's bottom at 699, a box 150
        // high fills 700 to 849 and fits a screen area ending at 1079; one 400 high would reach
        // 1099, so it is left where Qt puts it.
        const QRect below(mainWindow->frameGeometry().bottomLeft() + QPoint(0, 1), box.sizeHint());
        if (room.contains(below))
            box.move(below.topLeft());
    }
    box.exec();
    ReturnFocus();
    if (enemies && box.clickedButton() == enemies)
        return chkEnemies;
    return watch && box.clickedButton() == watch ? chkWatch : chkClosed;
}

void TQtPlatform::RunReplaysDialog(TReplaysDialogData& data)
{
    ::RunReplaysDialog(mainWindow, data);
    ReturnFocus();
}

// Made at the first replay shown; a request to hide before that has nothing to do. The main window
// is its parent and deletes it.
void TQtPlatform::ShowReplayTools(const TReplayToolsData& data)
{
    if (!mainWindow)
        return;
    if (!replayTools) {
        if (!data.shown)
            return;
        replayTools = new TReplayToolsWindow(mainWindow);
    }
    replayTools->Show(data);
}

namespace {

// The note over the play field. It keeps its place and its size on the field when the window
// changes size (another window size, fullscreen), which centres and scales the field anew.
class TLevelNote : public QLabel {
public:
    explicit TLevelNote(TCanvas* owner) : QLabel(owner), canvas(owner)
    {
        setObjectName("LevelNote");
        setWordWrap(true);
        setTextFormat(Qt::RichText);
        // The keys stay with the play field, and a click goes through to it.
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setStyleSheet("QLabel#LevelNote { background: rgba(16, 16, 40, 230); color: #f4f0d8;"
                      " border: 2px solid #d8b040; border-radius: 6px; padding: 10px; }");
        // The note has to see the canvas change size, which its own events would not tell it.
        canvas->installEventFilter(this);
    }
    // Sized to the play field as it is now, in the frame's own scale, over the band of rows
    // that holds least of what the player must see (a fifth down when nothing is known).
    void Place()
    {
        const QRect field = canvas->FrameRect();
        // Whole steps only: a field 960 wide gives scale 2 and 26-pixel letters, one 700 wide
        // gives 1. Below 480 the scale stays 1, so the font size cannot become 0.
        const int scale = std::max(1, field.width() / 480);
        QFont pixels = font();
        pixels.setPixelSize(13 * scale);
        setFont(pixels);
        const int width = field.width() * 4 / 5;
        // The width is fixed before adjustSize, so that the height comes out for the text wrapped
        // to that width. The band below is reckoned from this height.
        setFixedWidth(width);
        adjustSize();
        int top = field.height() / 5;
        const int rows = static_cast<int>(rowWeights.size());
        if (rows > 2) {
            // The level is the frame's upper 400 of its 440 lines; the status line is below it.
            const int levelHeight = field.height() * 400 / 440;
            // Rounded up, so that the band covers the whole note. With 40 rows on a level 800
            // pixels high, a note of 130 pixels needs 6.5 rows and takes 7.
            const int bandRows = (height() * rows + levelHeight - 1) / levelHeight;
            // Turns the row found back into pixels: row 20 of 40 on 800 pixels is 400 down.
            top = QuietestBand(rowWeights, bandRows, rows / 5) * levelHeight / rows;
        }
        move(field.x() + (field.width() - width) / 2, field.y() + top);
    }

    // Set before Place is called. With fewer than three entries Place falls back to a fifth of the
    // field's height.
    std::vector<int> rowWeights;

protected:
    // A hidden note is left alone, as ShowNote places it again before showing it. The event is
    // passed on, so the canvas still gets its resize.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == canvas && event->type() == QEvent::Resize && isVisible())
            Place();
        return QLabel::eventFilter(watched, event);
    }

private:
    TCanvas* canvas;
};

} // namespace

// One note is kept and reused, with its text and weights replaced. Both must be set before Place,
// which measures the text and searches the weights.
void TQtPlatform::ShowNote(const std::string& caption, const std::string& text, const std::vector<int>& rowWeights)
{
    if (!mainWindow)
        return;
    if (!note)
        note = new TLevelNote(mainWindow->Canvas());
    // Escaping comes before the line breaks are put in; the other way round, the break tags would
    // be escaped too and show as text.
    QString body = FromGame(text).toHtmlEscaped();
    body.replace("\n", "<br>");
    note->setText("<b>" + FromGame(caption).toHtmlEscaped() + "</b><br><br>" + body);
    // The cast holds because this function alone sets note, and with a TLevelNote.
    static_cast<TLevelNote*>(note)->rowWeights = rowWeights;
    static_cast<TLevelNote*>(note)->Place();
    note->show();
    note->raise();
}

void TQtPlatform::HideNote()
{
    if (note)
        note->hide();
}

void TQtPlatform::ShowEditTools(bool show)
{
    if (!editTools)
        return;
    // Drawn from the game's state before it appears, so it never shows stale contents.
    if (show)
        editTools->Mirror(true);
    // Asked before hiding, since a hidden window is no longer the active one. The focus is
    // returned only if the tools had it, so hiding them does not take the keys from another
    // window.
    const bool hadKeys = !show && editTools->isActiveWindow();
    editTools->setVisible(show);
    if (hadKeys)
        ReturnFocus();
}

bool TQtPlatform::EditToolsShown()
{
    return editTools && editTools->isVisible();
}

std::string TQtPlatform::ClipboardText()
{
    return ToGame(QGuiApplication::clipboard()->text());
}

void TQtPlatform::SetClipboardText(const std::string& text)
{
    QGuiApplication::clipboard()->setText(FromGame(text));
}

void TQtPlatform::OpenUrl(const std::string& url)
{
    QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

// Empty when no path is set or no file lies there. Otherwise a file URL with special characters
// encoded, a space as %20.
std::string TQtPlatform::ManualUrl()
{
    if (manualPath.empty() || !QFileInfo(QString::fromStdString(manualPath)).isFile())
        return {};
    return QUrl::fromLocalFile(QString::fromStdString(manualPath)).toString(QUrl::FullyEncoded).toStdString();
}

// Without a main window both values stay as the caller set them.
void TQtPlatform::GetWindowPos(int& left, int& top)
{
    if (!mainWindow)
        return;
    const QPoint frame = mainWindow->Display().FramePosition();
    left = frame.x();
    top = frame.y();
}

void TQtPlatform::SetWindowPos(int left, int top)
{
    if (!mainWindow)
        return;
    // A position from an old or edited settings file, or a scale that grew, must still leave
    // the window wholly on a screen.
    mainWindow->Display().MoveFrame(left, top);
}

// True when there is no window to close; false when the window's close handler refused.
bool TQtPlatform::CloseMainWindow()
{
    return !mainWindow || mainWindow->close();
}

void TQtPlatform::WindowCommand(int command)
{
    if (mainWindow)
        mainWindow->WindowCommand(command);
}

bool TQtPlatform::MenuOpen()
{
    return mainWindow && mainWindow->MenuOpen();
}
