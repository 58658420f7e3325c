#pragma once

#include <QString>
#include <QWidget>

class QCloseEvent;
class QLabel;

// The user information card of one user; closing hides it.
class VUserInfoPanel : public QWidget
{
    Q_OBJECT
public:
    VUserInfoPanel(const QString& userId, QWidget* parent = nullptr);
    ~VUserInfoPanel() override;

    QString userId() const { return m_userId; }
    // Shows the user's cached logo (or has it downloaded) and the user's fields.
    void setAvatar(const QString& userId);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QString m_userId;
    QLabel* m_avatar = nullptr;
    QLabel* m_nickName = nullptr;
};
