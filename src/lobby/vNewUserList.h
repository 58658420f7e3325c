#pragma once

#include "vOnlineListLiveDelegate.h"
#include "vUnionOnlineListDelegate.h"

#include <QModelIndex>
#include <QString>
#include <QTimer>
#include <QWidget>

class QLabel;
class QListView;
class QStackedWidget;
class QTreeView;
class VRoomSearchComboBox;
class vBroMiniCardWidget;
struct OnlineBroGroupInfo;

// The room's online column: the live page (room name, heat, brothers groups,
// online users) or the union page (brothers groups, channel tree).
class vNewUserList : public QWidget
{
    Q_OBJECT
public:
    explicit vNewUserList(QWidget* parent = nullptr);
    ~vNewUserList() override;

    void setRoom(const QString& roomId);
    void clear();
    void updateHeatCard(double value);
    void updateRoomData(const QString& roomId);

    // The heat text: a number below 10000, else ten-thousands with two
    // significant digits and "w"; never in exponent notation.
    static QString heatText(double heat);

signals:
    void sigOpenBroUserList(const OnlineBroGroupInfo& broId);

private slots:
    void sltExpandUnionRoom();
    void sltIndexIcoClicked(QModelIndex index);
    void sltRoomClicked(QString roomId);
    void sltSelectRoomLiveItem(int32_t type, QString id, QString name, QString parentId);
    void sltSwitchMiniCardSize(bool isbig);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildForm();
    void applyScrollBarStyle();
    void connectSources();
    void requestHeatCard(const QString& roomId);

    vOnlineListLiveDelegate m_liveDelegate;
    vUnionOnlineListDelegate m_unionDelegate;
    QTimer m_repaintTimer;
    QWidget* m_body = nullptr;
    QWidget* widgetTop = nullptr;
    VRoomSearchComboBox* widget_roomsearch = nullptr;
    QStackedWidget* stackedWidget = nullptr;
    QWidget* pageLive = nullptr;
    QLabel* labelIco1 = nullptr;
    QLabel* labelTitle = nullptr;
    QLabel* labelIco2 = nullptr;
    QLabel* labelOnlines = nullptr;
    vBroMiniCardWidget* widget_MiniCard = nullptr;
    QLabel* labelOnlinesUser = nullptr;
    QListView* listViewLive = nullptr;
    QWidget* pageUnion = nullptr;
    vBroMiniCardWidget* widget_UnionMiniCard = nullptr;
    QTreeView* treeView = nullptr;
};
