#pragma once

#include "stUnionChannel.h"

#include <QVector>
#include <QWidget>

class QListWidget;
class QListWidgetItem;
class QPushButton;

// The form both union channel panels share: a union list, the channel list of
// the union clicked and an action button that waits for a channel. Every show
// lists the live manager's union channel list afresh. The rows read back are
// those of the last click while the list still holds the clicked union and
// room there; otherwise -1.
class VUnionChannelChooser : public QWidget
{
    Q_OBJECT
public:
    int unionRow() const;
    int channelRow() const;

protected:
    struct Names
    {
        const char* backButton;
        const char* actionButton;
        const char* actionText;
        const char* actionStyle;
    };
    VUnionChannelChooser(const Names& names, QWidget* parent);

    void showEvent(QShowEvent* event) override;

private:
    void buildForm(const Names& names);
    void refill();
    void onUnionClicked(QListWidgetItem* item);
    void onChannelClicked(QListWidgetItem* item);
    static QVector<stUnionChannel> currentUnions();

    int m_unionRow = -1;
    int m_channelRow = -1;
    QString m_unionId;
    QString m_roomId;
    QListWidget* m_unionList = nullptr;
    QListWidget* m_channelList = nullptr;
    QPushButton* m_actionButton = nullptr;
};
