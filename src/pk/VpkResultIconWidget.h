#pragma once

#include <QWidget>

class QLabel;

// The small result icon on one side of a finished PK.
class VpkResultIconWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VpkResultIconWidget(QWidget* parent = nullptr);

    // 0 win, 1 draw, 2 loss, 3 kill win, 4 kill loss; other codes keep the icon.
    void setResult(int result);

private:
    QLabel* m_icon = nullptr;
};
