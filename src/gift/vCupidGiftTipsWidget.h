#pragma once

#include <QWidget>

class QLabel;

// The white tip beside the cupid package item that is not usable yet: how
// the item is obtained. A popup: the next press outside closes it.
class vCupidGiftTipsWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kGapToItem = 13;

    explicit vCupidGiftTipsWidget(QWidget* parent = nullptr);

    // Top edge level with the item's, right edge 13 px left of its left edge.
    static QPoint placeBeside(const QPoint& itemGlobalTopLeft, int tipWidth);

    QLabel* label() const { return m_label; }

private:
    QLabel* m_label = nullptr;
};
