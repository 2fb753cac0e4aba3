// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/TAboutBox.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

#include "platform/qt/TFormLook.h"
#include "platform/qt/TText.h"

namespace {

constexpr int boxHeight = 205;
constexpr int panelHeight = 153;
constexpr int commentsTop = 64;
constexpr int contactsTop = 88;
constexpr int okTop = 172;

} // namespace

TAboutBox::TAboutBox(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle("About");
    setFont(FormFont());
    setFixedSize(265, boxHeight);
    panel = new QFrame(this);
    panel->setObjectName("Panel1");
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(8, 8, 249, panelHeight);
    auto* icon = new QLabel(panel);
    icon->setObjectName("ProgramIcon");
    icon->setGeometry(8, 8, 32, 32);
    icon->setPixmap(QApplication::windowIcon().pixmap(32, 32));
    icon->setScaledContents(true);
    auto* product = new QLabel("Quarrendell", panel);
    product->setObjectName("ProductName");
    product->move(96, 8);
    product->adjustSize();
    auto* version = new QLabel("Version 1.50", panel);
    version->setObjectName("Version");
    version->move(96, 24);
    version->adjustSize();
    author = new QLabel(panel);
    author->setObjectName("Copyright");
    comments = new QLabel(panel);
    comments->setObjectName("Comments");
    comments->setWordWrap(true);
    contacts = new QFrame(panel);
    contacts->setObjectName("Panel2");
    contacts->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    contacts->setGeometry(8, contactsTop, 233, 57);
    auto* urlLabel = new QLabel("URL:", contacts);
    urlLabel->setObjectName("Label3");
    urlLabel->move(8, 8);
    urlLabel->adjustSize();
    link = new QLabel(contacts);
    link->setObjectName("Label2");
    link->move(40, 8);
    link->setCursor(Qt::PointingHandCursor);
    link->setTextInteractionFlags(Qt::TextBrowserInteraction);
    link->setOpenExternalLinks(false);
    auto* mailLabel = new QLabel("e-mail:", contacts);
    mailLabel->setObjectName("Label1");
    mailLabel->move(8, 32);
    mailLabel->adjustSize();
    email = new QLineEdit(contacts);
    email->setObjectName("Edit1");
    // The address starts where its caption ends when the caption is wider than 32 pixels.
    email->setGeometry(std::max(40, mailLabel->x() + mailLabel->width()), 28, 185, 21);
    email->setReadOnly(true);
    email->setStyleSheet("background: silver;");
    ok = new QPushButton("OK", this);
    ok->setObjectName("OKButton");
    ok->setGeometry(95, okTop, 75, 25);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutBox::Fill(const TAboutDialogData& data)
{
    setWindowTitle(FromGame(data.caption));
    author->setText(FromGame(data.authorLine));
    author->setGeometry(8, 48, 200, author->sizeHint().height());
    comments->setText(FromGame(data.comment));
    // The comment wraps at its width of 170; where its lines reach below the contacts' top, the
    // contacts, the panel, the button and the box move down or grow by just that much.
    const int commentsHeight = comments->heightForWidth(170);
    comments->setGeometry(8, commentsTop, 170, commentsHeight);
    const int extra = std::max(0, commentsTop + commentsHeight - contactsTop);
    contacts->move(8, contactsTop + extra);
    panel->resize(panel->width(), panelHeight + extra);
    ok->move(ok->x(), okTop + extra);
    setFixedSize(width(), boxHeight + extra);

    const QUrl url(QString::fromStdString(data.url));
    // A file is shown by its path, shortened in the middle when it is too long for the label.
    const QString shown = url.isLocalFile() ? url.toLocalFile() : url.toString();
    const QString fitted = link->fontMetrics().elidedText(shown, Qt::ElideMiddle,
                                                           link->parentWidget()->width() - link->x() - 8);
    link->setText(url.isEmpty() ? QString()
                                : "<a href=\"" + url.toString().toHtmlEscaped() + "\" style=\"color:blue\">" +
                                      fitted.toHtmlEscaped() + "</a>");
    link->setToolTip(shown);
    link->adjustSize();
    disconnect(link, nullptr, nullptr, nullptr);
    const QString noViewer = FromGame(data.noViewer) + "\n" + shown;
    connect(link, &QLabel::linkActivated, this, [this, url, noViewer] {
        // Without a program for the page the player is still told where to find it.
        if (!QDesktopServices::openUrl(url))
            QMessageBox::information(this, windowTitle(), noViewer);
        // The click left the keys on the link, where Return would follow it again.
        ok->setFocus(Qt::OtherFocusReason);
    });
    email->setText(QString::fromStdString(data.email));
}

void TAboutBox::Run(const TAboutDialogData& data)
{
    Fill(data);
    CentreOnScreen(*this);
    exec();
}
