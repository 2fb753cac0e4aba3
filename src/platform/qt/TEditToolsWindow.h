#pragma once
#include <QWidget>

// The editor's small stay-on-top tool window.
class TEditToolsWindow : public QWidget {
public:
    explicit TEditToolsWindow(QWidget* owner);
};
