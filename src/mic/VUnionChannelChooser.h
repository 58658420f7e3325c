#pragma once

#include "stUnionChannel.h"

#include <QVector>
#include <QWidget>

class QListWidget;
class QPushButton;

// A union and one of its channel rooms, chosen from the union channel list.
// The action button stays disabled until a channel is chosen; a new list
// drops the choice.
class VUnionChannelChooser : public QWidget
{
    Q_OBJECT
public:
    explicit VUnionChannelChooser(const QString& caption, QWidget* parent = nullptr);

    void setChannels(const QVector<stUnionChannel>& unions);
    // True when both rows point into the list last set.
    bool hasChoice() const;

    // Chosen rows into the union channel list.
    int m_unionRow = -1;
    int m_channelRow = -1;

protected:
    // The subclass's buttons, in the row under the lists; the action button
    // follows the choice.
    void addButton(QPushButton* button, bool action);

private:
    void showUnion(int row);
    void chooseChannel(int row);

    QVector<stUnionChannel> m_unions;
    QListWidget* m_unionList = nullptr;
    QListWidget* m_channelList = nullptr;
    QWidget* m_buttonRow = nullptr;
    QPushButton* m_actionButton = nullptr;
};
