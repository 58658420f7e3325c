#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// The safety card of a private chat page: the anti-fraud warning with a link
// that reports the partner and one to the anti-fraud guide.
class vChatSystemSafe : public QWidget
{
    Q_OBJECT
public:
    explicit vChatSystemSafe(QWidget* parent = nullptr);

    void setUserId(const QString& userId);
    QString userId() const { return m_userId; }
    QLabel* label() const { return m_label; }

private slots:
    void sltTextClicked(QString link);

private:
    QLabel* m_label = nullptr;
    QString m_userId;
};
