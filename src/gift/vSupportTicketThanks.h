#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class QLabel;
class QPushButton;
class QRadioButton;
class VImageLabel;

// Thanks the user for their own support tickets seen in the room's gifts:
// the receivers' avatars (with the user's own for one receiver), a heart,
// "继续支持", "不再提醒" and a close button. Kept for the whole run.
class vSupportTicketThanks : public QDialog
{
    Q_OBJECT
public:
    explicit vSupportTicketThanks(QWidget* parent = nullptr);
    ~vSupportTicketThanks() override;

    // The dialog decides itself whether the gift calls for it.
    void showThanks(const QString& giftId, const QString& senderId, const QStringList& receiverIds);

    // The avatar labels of the current showing, in creation order.
    QList<VImageLabel*> avatarLabels() const { return m_avatars; }

private slots:
    void on_pushButton_support_clicked();
    void on_pushButton_close_clicked();
    void on_radioButton_noMore_clicked(bool checked);

private:
    void setupForm();
    void clearShowing();
    void layOut(int count);
    void fillAvatars(const QString& senderId, const QStringList& receiverIds);
    void addRing(const QWidget* label);

    QWidget* m_background = nullptr;
    QWidget* m_text = nullptr;
    QPushButton* m_support = nullptr;
    QRadioButton* m_noMore = nullptr;
    QPushButton* m_close = nullptr;
    QList<VImageLabel*> m_avatars;
    QList<QPointer<QWidget>> m_decor;
};
