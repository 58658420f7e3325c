#pragma once

#include <QMap>
#include <QObjectCleanupHandler>
#include <QPointer>
#include <QWidget>

class QGridLayout;
class QLabel;
class QScrollArea;
class vNobleImageItem;

// The nobility centre's gallery page: the level's big icon, its car and the
// grid of all privileges (six a row), lit where the level has them; a look
// of its own for the god level.
class vNobleImageWidget : public QWidget
{
    Q_OBJECT

public:
    explicit vNobleImageWidget(QWidget* parent = nullptr);

    // Rebuilds every tile in table order.
    void initItems();
    // Shows a level; returns how many privileges it has.
    int setNobleLevel(const QString& level);
    void setGodStyle(bool god);

private:
    void buildForm();
    void sortItems(const QString& level);
    void setNobleCar(const QString& level);
    void placeItem(vNobleImageItem* item);

    int count = 0;
    QObjectCleanupHandler cleanup;
    QMap<int, QPointer<vNobleImageItem>> items;

    QLabel* label_3 = nullptr;
    QLabel* label_icon = nullptr;
    QLabel* label_car = nullptr;
    QWidget* widget_car = nullptr;
    QLabel* label = nullptr;
    QLabel* label_description = nullptr;
    QWidget* widget_godCar = nullptr;
    QLabel* label_carDesc = nullptr;
    QWidget* widget_noblePrivilege = nullptr;
    QLabel* label_privilegeNum = nullptr;
    QScrollArea* scrollArea = nullptr;
    QGridLayout* gridLayout = nullptr;
};
