#include "platform/qt/TEditToolsWindow.h"

TEditToolsWindow::TEditToolsWindow(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setWindowTitle("Edit Tools");
    setFixedSize(120, 200);
}
