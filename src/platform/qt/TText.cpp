// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/TText.h"

#include <QList>

#include "view/TCp1251.h"

// Converts text between the widgets' Unicode and the game's Windows-1251 by way of UTF-8, and
// tells beforehand whether a text fits.
QString FromGame(const std::string& text)
{
    return QString::fromStdString(TCp1251::ToUtf8(text));
}

std::string ToGame(const QString& text)
{
    return TCp1251::FromUtf8(text.toStdString());
}

bool FitsGame(const QString& text)
{
    for (char32_t c : text.toUcs4())
        if (!TCp1251::CanHold(c))
            return false;
    return true;
}
