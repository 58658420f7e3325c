/*
 * Declares the popup and its rows. The popup keeps the group name and a copy of the member list,
 * while each row holds its own copy of one entry, so neither depends on the record passed to
 * setGroupInfo once the call returns.
 */
#pragma once

#include "BroMemberEntry.h"

#include <QList>
#include <QWidget>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
struct OnlineBroGroupInfo;
struct RoomBorUserInfo;

// One member row of the in-room list: avatar, position badge, nobility mark, name.
class vBroRoomUserListItem : public QWidget
{
    Q_OBJECT
public:
    explicit vBroRoomUserListItem(QWidget* parent = nullptr);
    ~vBroRoomUserListItem() override;

    // Shows what is at hand immediately; fetched pictures follow later, so the row can be visible
    // before its avatar is.
    void setMemberInfo(const BroMemberEntry& entry);
    const BroMemberEntry& member() const { return m_member; }

signals:
    // Emitted on a left press, not on release; the row's own slot is already connected to it.
    void sigLogoClicked();

public slots:
    void sltLogoClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setupUi();
    void showNoble(const QString& path);
    void showAvatar(const QPixmap& picture);

    QWidget* widget = nullptr;
    QLabel* label_logo = nullptr;
    QLabel* label_job = nullptr;
    QLabel* label_noble = nullptr;
    QLabel* label_name = nullptr;
    BroMemberEntry m_member;
};

// The popup listing a brothers group's members present in the room.
class vBroRoomUserListWidget : public QWidget
{
    Q_OBJECT
public:
    explicit vBroRoomUserListWidget(QWidget* parent = nullptr);
    ~vBroRoomUserListWidget() override;

    // Fill the list, then raise and show it.
    void setGroupInfo(const RoomBorUserInfo& info);
    // Same path as the other overload; the two records just name their group and member fields
    // differently.
    void setGroupInfo(const OnlineBroGroupInfo& info);

    QString groupName() const { return m_groupName; }
    QList<BroMemberEntry> members() const { return m_members; }

private:
    void setupUi();
    void showMembers(const QString& groupName, int level, const QList<BroMemberEntry>& members);

    QWidget* widget = nullptr;
    QWidget* widget_bg = nullptr;
    QLabel* label_text = nullptr;
    QListWidget* listWidget = nullptr;
    QPushButton* pushButton_close = nullptr;
    // Non-owning: the items belong to listWidget, so this has to be emptied whenever the list is
    // cleared.
    QList<QListWidgetItem*> m_items;
    QString m_groupName;
    QList<BroMemberEntry> m_members;
};
