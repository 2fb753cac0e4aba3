// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/TEditToolsWindow.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QSignalBlocker>
#include <QToolButton>
#include <algorithm>

#include "editor/TEditorArt.h"
#include "platform/qt/TFormLook.h"
#include "platform/qt/TMainWindow.h"
#include "platform/qt/TText.h"

namespace {

QIcon PictureIcon(int picture)
{
    const TSurface surface = TEditorArt::Picture(picture);
    QImage image(surface.width, surface.height, QImage::Format_RGB32);
    // Format_RGB32 expects the top byte to be 0xFF, so it is set here whatever the surface holds
    // there.
    for (int y = 0; y < surface.height; ++y)
        for (int x = 0; x < surface.width; ++x)
            image.setPixel(x, y, 0xFF000000u | surface.At(x, y));
    // Larger copies scaled without smoothing keep the pixels crisp on dense screens.
    QIcon icon(QPixmap::fromImage(image));
    for (int scale : {2, 3})
        icon.addPixmap(QPixmap::fromImage(image.scaled(image.size() * scale, Qt::IgnoreAspectRatio,
            Qt::FastTransformation)));
    return icon;
}

} // namespace

TEditToolsWindow::TEditToolsWindow(TMainWindow* mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
              | Qt::WindowCloseButtonHint),
      owner(mainWindow), form2(mainWindow->Form())
{
    setWindowTitle(TForm2::caption);
    // Showing the panel must not take the keys away from the canvas.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFont(FormFont());

    auto* label1 = new QLabel("Current level:", this);
    label1->setObjectName("Label1");
    label1->move(8, 8);
    label1->adjustSize();
    comboBox1 = new QComboBox(this);
    comboBox1->setObjectName("ComboBox1");
    comboBox1->setEditable(true);
    comboBox1->setGeometry(8, 24, 89, comboBox1->sizeHint().height());
    comboBox1->setInsertPolicy(QComboBox::NoInsert);
    comboBox1->setFocusPolicy(Qt::ClickFocus);
    comboBox1->installEventFilter(this);
    comboBox1->lineEdit()->installEventFilter(this);
    connect(comboBox1, &QComboBox::activated, this, [this](int index) {
        form2.ComboBox1Change(index, std::string());
        AfterEvent();
    });
    // Every change of the text is a change of the list, as each typed character is: a typed text
    // is no item of it (a choice from the list comes through activated).
    connect(comboBox1->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        form2.ComboBox1Change(-1, ToGame(text));
        // Mirrored as after any event, but what is being typed is left as it stands.
        owner->Sync();
        Mirror(false);
    });

    // The level's name under the list, cut to the window's width; all of it in the tooltip.
    levelName = new QLabel(this);
    levelName->setObjectName("LevelName");
    const int nameTop = comboBox1->geometry().bottom() + 2;
    levelName->setGeometry(8, nameTop, 94, std::max(64 - nameTop - 1, levelName->fontMetrics().height()));

    // The tools in one group: exactly one is down, the one of the paint code in use, which
    // stands out in yellow.
    setStyleSheet("QToolButton { border: 1px solid #8c8c8c; border-radius: 2px; background: #e6e6e6; }"
                  "QToolButton:hover { background: #f6f6f6; }"
                  "QToolButton:checked { border: 2px solid #c9a200; background: #fff0a8; }");
    group = new QButtonGroup(this);
    group->setExclusive(true);
    for (int b = 1; b <= TForm2::buttonCount; ++b) {
        auto* button = new QToolButton(this);
        button->setObjectName("SpeedButton" + QString::number(b));
        button->setCheckable(true);
        button->setAutoRaise(false);
        button->setFocusPolicy(Qt::NoFocus);
        button->setIcon(PictureIcon(TForm2::ButtonPicture(b)));
        button->setIconSize(QSize(TEditorArt::pictureWidth, TEditorArt::pictureHeight));
        if (*TForm2::ButtonHint(b) != '\0')
            button->setToolTip(TForm2::ButtonHint(b));
        if (b < TForm2::buttonCount) {
            const int column = (b - 1) % 2, row = (b - 1) / 2;
            button->setGeometry(24 + 32 * column, 64 + 32 * row, 25, 25);
        } else {
            button->setGeometry(24, 192, 57, 25);
            button->setText("Exit");
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        }
        group->addButton(button, b);
        buttons[b - 1] = button;
    }
    connect(group, &QButtonGroup::idClicked, this, [this](int b) {
        form2.SpeedButtonClick(b);
        AfterEvent();
    });

    label2 = new QLabel("Exit Pos.: ", this);
    label2->setObjectName("Label2");
    label2->move(8, 224);
    label2->adjustSize();
    label3 = new QLabel("Current Pos.:", this);
    label3->setObjectName("Label3");
    label3->move(8, 240);
    label3->adjustSize();
    label4 = new QLabel("(0,0)", this);
    label4->setObjectName("Label4");
    label5 = new QLabel("(0,0)", this);
    label5->setObjectName("Label5");
    FitLabels();
    // First placed here; afterwards it stays where the player leaves it.
    move(59, 75);

    form2.FormCreate();
    Mirror(true);
}

void TEditToolsWindow::FitLabels()
{
    // The positions stand at 75 unless a caption reaches that far in the font at hand; the
    // window is 110 wide unless the widest position, "(29,19)", needs more.
    const int captionsEnd = std::max(label2->x() + label2->width(), label3->x() + label3->width());
    const int x = std::max(75, captionsEnd + 2);
    const int wide = label5->fontMetrics().horizontalAdvance("(29,19)") + 2;
    label4->setGeometry(x, label2->y(), wide, label2->height());
    label5->setGeometry(x, label3->y(), wide, label3->height());
    setFixedSize(std::max(110, x + wide), 266);
}

void TEditToolsWindow::Mirror(bool force)
{
    if (!force && !isVisible())
        return;
    form2.FollowMapFile();
    const QSignalBlocker blockList(comboBox1);
    if (force || form2.ComboBox1Items != shownItems) {
        comboBox1->clear();
        for (const std::string& item : form2.ComboBox1Items)
            comboBox1->addItem(FromGame(item));
        shownItems = form2.ComboBox1Items;
        shownIndex = -2;
        shownText.clear();
        force = true;
    }
    const bool typedAsShown = !force && form2.ComboBox1ItemIndex < 0
        && comboBox1->currentText() == FromGame(form2.ComboBox1Text);
    if (typedAsShown) {
        // What the player is typing stays as it is, the cursor where it was.
        shownIndex = form2.ComboBox1ItemIndex;
        shownText = form2.ComboBox1Text;
    } else if (force || form2.ComboBox1ItemIndex != shownIndex || form2.ComboBox1Text != shownText) {
        comboBox1->setCurrentIndex(form2.ComboBox1ItemIndex);
        comboBox1->setEditText(FromGame(form2.ComboBox1Text));
        shownIndex = form2.ComboBox1ItemIndex;
        shownText = form2.ComboBox1Text;
    }
    const QString exitText = FromGame(form2.Label4);
    if (label4->text() != exitText)
        label4->setText(exitText);
    const QString name = FromGame(form2.LevelName);
    if (levelName->toolTip() != name) {
        levelName->setToolTip(name);
        levelName->setText(levelName->fontMetrics().elidedText(name, Qt::ElideRight, levelName->width()));
    }
    const QString cursorText = FromGame(form2.Label5);
    if (label5->text() != cursorText)
        label5->setText(cursorText);
    const int down = form2.DownButton();
    if (down == 0) {
        // No tool of the window is in use: none is down.
        group->setExclusive(false);
        for (QToolButton* button : buttons)
            button->setChecked(false);
        group->setExclusive(true);
    } else if (!buttons[down - 1]->isChecked()) {
        buttons[down - 1]->setChecked(true);
    }
}

// To be called after each user action passed to form2. The copy is forced because the widgets may
// have changed while form2 did not: if 99 is typed and form2 stays at 5, the remembered text is
// also 5, and an unforced Mirror would leave the 99 standing.
void TEditToolsWindow::AfterEvent()
{
    owner->Sync();
    Mirror(true);
}

void TEditToolsWindow::closeEvent(QCloseEvent* event)
{
    // The close box only hides the window: the setting and the menu's tick stay on, so the
    // next "Show tool panel" turns the setting off and leaves the window hidden.
    event->accept();
    AfterEvent();
}

bool TEditToolsWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Escape in the level list closes the panel, as it does anywhere in the window, unless
    // the list is open.
    if ((watched == comboBox1 || watched == comboBox1->lineEdit()) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // With the list open the key goes on to the box, which closes the list.
        if (key->key() == Qt::Key_Escape && !comboBox1->view()->isVisible()) {
            form2.ComboBox1KeyDown(vkEscape);
            AfterEvent();
            // Consumed here, so that the key doesn't travel up to keyPressEvent and get handled
            // twice.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TEditToolsWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        form2.FormKeyDown(vkEscape);
        AfterEvent();
        return;
    }
    ForwardKey(event);
}

void TEditToolsWindow::keyReleaseEvent(QKeyEvent* event)
{
    // The press of Escape was kept from the canvas, so its release is too.
    if (event->key() != Qt::Key_Escape)
        ForwardKey(event);
}

void TEditToolsWindow::ForwardKey(QKeyEvent* event)
{
    // Keys the panel has no use for work the canvas, so that the editor's keys go on working
    // after a click on a tool.
    owner->RouteKey(event);
}
