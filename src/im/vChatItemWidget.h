#pragma once

#include "E_DataUpdateType.h"

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

// A conversation row of the friend chat window: avatar, name, the newest
// message's preview and the unread badge, which gives way to a close button
// while the mouse is over the row.
class vChatItemWidget : public QWidget
{
    Q_OBJECT
public:
    vChatItemWidget(QString convId, int convType, QWidget* parent = nullptr);

    void refresh();
    void updateFriendItem(QString userId, int updateType);
    void updateGroupItem(QString groupId);
    void updateLastMsg(QString convId);
    void setCloseVisible(bool on);

    QLabel* logoLabel() const { return labelLogo; }
    QLabel* nameLabel() const { return labelName; }
    QLabel* contentLabel() const { return labelContent; }
    QPushButton* closeButton() const { return pushButtonClose; }
    QPushButton* remainButton() const { return pushButtonRemain; }

signals:
    void sigDeleteItem(QString convId);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void buildForm();
    void showUnread(const QString& convId);

    QLabel* labelLogo = nullptr;
    QLabel* labelName = nullptr;
    QLabel* labelContent = nullptr;
    QPushButton* pushButtonClose = nullptr;
    QPushButton* pushButtonRemain = nullptr;
    QString m_convId;
    int m_convType = 0;
};
