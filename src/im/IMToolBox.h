#pragma once

#include "E_ChatGroupType.h"
#include "vFriendChatDelegate.h"
#include "vGroupChatDelegate.h"
#include "vIMToolBoxChild.h"
#include "vIMToolBoxNoStyle.h"

#include <QTimer>
#include <QWidget>

class QVBoxLayout;
class VListView;

// One collapsible contact group: its header, the list of the group's
// conversations over the live manager's model, and the empty state of an
// open group without entries.
class IMToolBox : public QWidget
{
    Q_OBJECT
public:
    explicit IMToolBox(QWidget* parent = nullptr);
    ~IMToolBox() override;

    // Titles the header and installs the group's model and row painter.
    void setType(int type);
    VListView* listView() const { return m_listView; }
    // The header's red point from the group's unread sum.
    void updateRedPoint();
    // An open group without entries shows its empty state.
    void updateListVisibility();

    E_ChatGroupType type() const { return m_type; }
    bool isExpanded() const { return m_expanded; }
    vIMToolBoxChild& header() { return m_header; }
    vIMToolBoxNoStyle& emptyState() { return m_noStyle; }
    vFriendChatDelegate& friendDelegate(int groupIndex);

signals:
    void sigSelected(E_ChatGroupType type);

public slots:
    void sltMouseClickedIMToolBox();
    void sltAdjustSize();

private:
    // Rows of the group's model times 56; unchanged for an untyped box.
    int calcListHeight();

    QVBoxLayout* m_layout = nullptr;
    E_ChatGroupType m_type = E_ChatGroupType(0);
    int m_listHeight = 0;
    bool m_expanded = false;
    QTimer m_repaintTimer;
    vFriendChatDelegate m_strangerDelegate;
    vFriendChatDelegate m_friendDelegate;
    vFriendChatDelegate m_closeFriendDelegate;
    vGroupChatDelegate m_groupDelegate;
    vIMToolBoxChild m_header;
    vIMToolBoxNoStyle m_noStyle;
    VListView* m_listView = nullptr;
};
