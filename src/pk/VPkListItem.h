#pragma once

#include "stFightRoomInfo.h"

#include <QPixmap>
#include <QWidget>

#include <memory>

class QLabel;

namespace Ui {
class VPKListItem;
}

// One running PK of the level page: both anchors with avatar, name and PK
// level; a click on a side offers to enter that anchor's room.
class VPkListItem : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kNameWidth = 99;

    explicit VPkListItem(QWidget* parent = nullptr);
    ~VPkListItem() override;

    void initData(const stFightRoomInfo& info);
    const stFightRoomInfo& fightRoomInfo() const { return m_info; }

    // A round avatar of the row's size; null for a null picture.
    static QPixmap roundAvatar(const QPixmap& picture);

signals:
    void sigSetInviterAvatar(QPixmap logo);
    void sigSetInviteeAvatar(QPixmap logo);
    void sigClosePkLevelInfoWidget();

protected slots:
    void sltSetInviterAvatar(const QPixmap& logo);
    void sltSetInviteeAvatar(const QPixmap& logo);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Side;
    void loadAvatar(const Side& side);
    void askEnterRoom(const QString& roomId, const QString& anchorId, const QString& name);

    std::unique_ptr<Ui::VPKListItem> ui;
    stFightRoomInfo m_info;
};
