#pragma once

#include <QMap>
#include <QString>
#include <QWidget>

#include <memory>

class QVBoxLayout;
class VFollowItem;

namespace Ui {
class vConcern;
}

// One panel of followed anchors: list type 1 the live ones, 2 the others,
// a row per anchor in the follow model's order, or the empty page.
class concernWidget : public QWidget
{
    Q_OBJECT
public:
    explicit concernWidget(QWidget* parent = nullptr);
    ~concernWidget() override;

    const Ui::vConcern& form() const { return *ui; }
    int listType() const { return m_listType; }
    const QMap<QString, VFollowItem*>& items() const { return m_items; }
    // The rows in layout order.
    QList<VFollowItem*> rows() const;

public slots:
    void sltRequestLiveFollowAnchorInfoFinsh(int index);
    void sltRequestUnLiveFollowAnchorInfoFinsh(int index);

private:
    void fill(int listType, int index, const QString& emptyText);
    void updateList(int index);
    void clearItems();

    std::unique_ptr<Ui::vConcern> ui;
    QVBoxLayout* m_itemLayout = nullptr;
    int m_listType = 1;
    QMap<QString, VFollowItem*> m_items;
};
