#pragma once

#include "BroMemberEntry.h"
#include "OnlineBroGroupInfo.h"

#include <QList>
#include <QWidget>

class QLabel;
class VProtoBufMessage;
class QListWidget;

// The strip of the brothers groups present in a room, one card each.
class vBroMiniCardWidget : public QWidget
{
    Q_OBJECT
public:
    explicit vBroMiniCardWidget(QWidget* parent = nullptr);
    ~vBroMiniCardWidget() override;

    void requestOnlineBroGroups(const QString& roomId);
    QString requestedRoomId() const { return m_roomId; }

signals:
    // True when no group is listed (36 px high), false with cards (166 px).
    void sigUpdateCardWidgetSize(bool);
    void sigOpenUserList(const OnlineBroGroupInfo& broId);

public slots:
    void sltItemClick(const OnlineBroGroupInfo& broId);

private:
    void setupUi();
    void applyReply(VProtoBufMessage& reply);
    bool isMembersChanged(const QList<BroMemberEntry>& members) const;
    void rebuild(const QList<OnlineBroGroupInfo>& groups, const QList<BroMemberEntry>& members);
    void updateCardSize(bool empty);

    QWidget* widget = nullptr;
    QLabel* label_title = nullptr;
    QListWidget* listWidget = nullptr;
    QList<BroMemberEntry> m_members;
    QList<OnlineBroGroupInfo> m_groups;
    // The room of the latest request: replies for another room are dropped.
    QString m_roomId;
};
