#pragma once

#include <QWidget>

// The notice list window of one message-centre tab (shell).
class VMessageWarnWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VMessageWarnWidget(int type, QWidget* parent = nullptr);
    ~VMessageWarnWidget() override;

    // Rebuilds the list for the tab.
    void setTabType(const int& type);
    int tabType() const { return m_tabType; }

private:
    int m_tabType = 0;
};
