#include "platform/qt/TAboutBox.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "platform/qt/TText.h"

TAboutBox::TAboutBox(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle("About");
    setFixedSize(300, 236);
    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(8, 8, 284, 186);
    auto* icon = new QLabel(panel);
    icon->setGeometry(8, 8, 32, 32);
    icon->setPixmap(QApplication::windowIcon().pixmap(32, 32));
    icon->setScaledContents(true);
    auto* product = new QLabel("<b>Quarrendell</b>", panel);
    product->move(56, 8);
    auto* version = new QLabel("Version 1.50", panel);
    version->move(56, 26);
    author = new QLabel(panel);
    author->setGeometry(8, 50, 268, 18);
    comments = new QLabel(panel);
    comments->setGeometry(8, 68, 268, 36);
    comments->setWordWrap(true);
    auto* contacts = new QFrame(panel);
    contacts->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    contacts->setGeometry(8, 110, 268, 66);
    auto* urlLabel = new QLabel("URL:", contacts);
    urlLabel->move(8, 8);
    link = new QLabel(contacts);
    link->move(60, 8);
    link->setCursor(Qt::PointingHandCursor);
    link->setTextInteractionFlags(Qt::TextBrowserInteraction);
    link->setOpenExternalLinks(false);
    auto* mailLabel = new QLabel("e-mail:", contacts);
    mailLabel->move(8, 38);
    email = new QLineEdit(contacts);
    email->setGeometry(60, 34, 200, 24);
    email->setReadOnly(true);
    email->setStyleSheet("background: silver;");
    auto* ok = new QPushButton("OK", this);
    ok->setGeometry(112, 203, 75, 25);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutBox::Run(const TAboutDialogData& data)
{
    setWindowTitle(FromGame(data.caption));
    author->setText(FromGame(data.authorLine));
    comments->setText(FromGame(data.comment));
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
    });
    email->setText(QString::fromStdString(data.email));
    exec();
}
