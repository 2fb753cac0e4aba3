// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <string>

// The game keeps its texts in Windows-1251; widgets speak Unicode.
QString FromGame(const std::string& text);
std::string ToGame(const QString& text);
// True when every character of text has a Windows-1251 byte.
bool FitsGame(const QString& text);
