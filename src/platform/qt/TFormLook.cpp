// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/TFormLook.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

QFont FormFont()
{
    QFont font = QGuiApplication::font();
    // In pixels, so that the layouts, which are in pixels, hold whatever the screen's density.
    font.setPixelSize(11);
    return font;
}

void CentreOnScreen(QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    window.move(area.center() - QPoint(window.width() / 2, window.height() / 2));
}
