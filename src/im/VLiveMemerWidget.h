#pragma once

#include "StuLiveRoomInfo.h"

#include <QObjectCleanupHandler>
#include <QVector>
#include <QWidget>

class QScrollArea;
class QSpacerItem;
class QVBoxLayout;
class VLiveMemerItem;

// The scrolling column of a group's live members; cells are made on demand
// and reused, surplus ones hidden.
class VLiveMemerWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VLiveMemerWidget(QWidget* parent = nullptr);
    ~VLiveMemerWidget() override;

    void setMembers(const QVector<StuLiveRoomInfo>& members);
    QVector<VLiveMemerItem*> items() const { return m_items; }

signals:
    // The room of the clicked member.
    void sigClicked(const QString& id);

private:
    void buildForm();

    QVector<StuLiveRoomInfo> m_members;
    QVector<VLiveMemerItem*> m_items;
    QObjectCleanupHandler m_cleanup;
    QSpacerItem* m_spacer = nullptr;
    QWidget* widget_memerList = nullptr;
    QScrollArea* scrollArea = nullptr;
    QWidget* scrollAreaWidgetContents = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
};
