#pragma once

#include <QList>
#include <QMetaType>
#include <QObjectCleanupHandler>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class QAbstractButton;
class QButtonGroup;
class vGiftPanel;
struct vFunStampInfo;

namespace Ui {
class vStampScroll;
}

// The kind of a stamp, carried in a stamp button's "stampType" property.
enum E_StampType : qint32
{
    E_StampRoom = 0, // the stamp table, sent with vGiftManager::sendStamp
    E_StampFun = 1, // a fun head stamp on offer, sent with vGiftManager::sendFunStamp
};

Q_DECLARE_METATYPE(E_StampType)

// The gift panel's stamp page: fun head stamps on offer, then room stamps,
// four to a row; "盖章" puts the checked one on the panel's receiver.
class vStampScroll : public QWidget
{
    Q_OBJECT
public:
    explicit vStampScroll(vGiftPanel* panel);
    ~vStampScroll() override;

    void clearStamps();
    // Placed only while start <= server time <= end.
    void addFunStamp(const vFunStampInfo& info);
    void addRoomStamp(const QString& stampId);
    // Checks the index-th stamp (none when out of range) and scrolls to the top.
    void selectStamp(int index);

private slots:
    void sltStampSelected(QAbstractButton* button);
    void sltSetStamp();
    void sltEverChargeChange();

private:
    void addStampWidget(QWidget* widget);
    QWidget* createFunStampButton(const vFunStampInfo& info);
    QWidget* createRoomStampCell(const QString& stampId);
    void sendStampToUser(const QString& stampId);
    void sendFunStampToUser(const QString& stampId);
    void updateDiamond();

    std::unique_ptr<Ui::vStampScroll> ui;
    QPointer<vGiftPanel> m_panel;
    int m_stampCount = 0;
    QList<QWidget*> m_stampWidgets;
    QObjectCleanupHandler m_stampOwner;
    QButtonGroup* m_buttons = nullptr;
};
