#pragma once

#include <QMap>
#include <QString>
#include <QVariant>
#include <QWidget>

class QLabel;

// The brothers-group invitation card of a conversation; a press opens the
// invitation dialog (sigInviteDlg), except on one's own invitation.
class vBroInviteMessage : public QWidget
{
    Q_OBJECT
public:
    explicit vBroInviteMessage(const QString& jsonText, QWidget* parent = nullptr);

    // The card JSON of a received text: "inviterUserId" and "self" always
    // set from the IM layer's sender, whatever the text carried.
    static QString cardJson(const QString& jsonText, const QString& senderId, bool own);

    QMap<QString, QString> info() const { return m_info; }

signals:
    // The card's map (QMap<QString, QString>) in a QVariant.
    void sigInviteDlg(const QVariant& info);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();

    QWidget* widget_invite = nullptr;
    QLabel* label_text = nullptr;
    QLabel* label_brogroup = nullptr;
    QLabel* label_time = nullptr;
    QMap<QString, QString> m_info;
};
