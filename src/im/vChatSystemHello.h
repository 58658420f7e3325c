#pragma once

#include <QWidget>

class QLabel;

// The system hello card of a chat page: the conduct reminder whose link
// opens the rules page.
class vChatSystemHello : public QWidget
{
    Q_OBJECT
public:
    explicit vChatSystemHello(QWidget* parent = nullptr);

    QLabel* label() const { return m_label; }

private slots:
    void sltTextClicked(QString link);

private:
    QLabel* m_label = nullptr;
};
