#pragma once

#include "E_DataUpdateType.h"
#include "E_LoadImageType.h"
#include "stFightRoomInfo.h"
#include "VDialogDrag.h"

#include <QVector>
#include <QWidget>

#include <memory>

struct PKLevelInfo;
class VPkListItem;

namespace Ui {
class VPkLevelInfo;
}

// "PK大乱斗": the PK statistics of the watched room's anchor and the PKs
// running on the platform, whose rows enter the anchor's room.
class VPkLevelInfoWidget : public QWidget
{
    Q_OBJECT
public:
    // The band of the header that drags the window (exclusive).
    static constexpr int kDragTop = 10;
    static constexpr int kDragBottom = 90;

    explicit VPkLevelInfoWidget(QWidget* parent = nullptr);
    ~VPkLevelInfoWidget() override;

    // Asks the live manager for the statistics of the current room's anchor;
    // they arrive through its sigChangePkLevelInfo.
    static void requestPkLevelInfo();
    // Asks the running PKs, one request at a time.
    void requestAllFightRoomList();
    static bool fightRoomListPending();

    QString currentAnchorId() const { return m_currentAnchorId; }
    const QVector<VPkListItem*>& pkItems() const { return m_pkItems; }
    bool isDragging() const { return m_drag.isPressed(); }

signals:
    void sigClearPking();
    void sigSetPking(QVector<stFightRoomInfo> vecPking);

protected slots:
    void sltToggledLevel(bool checked);
    void sltToggledPking(bool checked);
    void sltOpenPkH5View();
    void sltChangePkLevelInfo(const PKLevelInfo& info);
    void sltSetUserLogo(const QString& userId, const QString& logoPath, E_LoadImageType pType);
    void sltSetUserBaseData(const QString& userId);
    void sltClearPking();
    void sltSetPking(const QVector<stFightRoomInfo>& vecPking);
    void sltClosePkLevelInfoWidget();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void selectTab(bool level);

    std::unique_ptr<Ui::VPkLevelInfo> ui;
    VDialogDrag m_drag;
    QString m_currentAnchorId;
    QVector<VPkListItem*> m_pkItems;
};
