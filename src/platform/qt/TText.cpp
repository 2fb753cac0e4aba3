#include "platform/qt/TText.h"

QString FromGame(const std::string& text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToGame(const QString& text)
{
    return text.toLatin1().toStdString();
}

bool FitsGame(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}
