#pragma once

#include "VDialogDrag.h"

#include <QString>
#include <QVariant>
#include <QWidget>

class QLabel;
class QPushButton;

// The frameless invitation dialog of a chat page: the invitation's state as
// the server reports it, its acceptance and the group's home window.
class VBrotherInviteWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VBrotherInviteWidget(QWidget* parent = nullptr);

    // Loads and shows the invitation of a card's map.
    void requestInvitation(const QVariant& info);

    QString uuid() const { return m_uuid; }
    QString broGroupId() const { return m_broGroupId; }
    // The reply's "inviteType"; meaningful once hasState().
    int inviteState() const { return m_inviteState; }
    bool hasState() const { return m_hasState; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void buildForm();
    void updateInviteState();
    void agreeJoin();
    void openHome();
    static void toast(const QString& text);

    QWidget* widget = nullptr;
    QLabel* label_inviter = nullptr;
    QLabel* label_text = nullptr;
    QLabel* label_brogroup = nullptr;
    QPushButton* pushButton_check = nullptr;
    QPushButton* pushButton_accept = nullptr;
    QLabel* label_time = nullptr;
    QPushButton* pushButton_close = nullptr;

    QString m_uuid;
    QString m_broGroupId;
    QString m_inviterName;
    QString m_broGroupName;
    int m_inviteState = 0;
    bool m_hasState = false;
    VDialogDrag m_drag;
};
