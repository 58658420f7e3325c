#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

// One row of the remembered-accounts drop-down: the account and a remove button.
class AccountItem : public QWidget
{
    Q_OBJECT
public:
    explicit AccountItem(QWidget* parent = nullptr);

    void setAccountInfo(int index, const QString& accountName);
    int getIndex() const { return m_index; }

signals:
    void signalShowAccountInfo(int index, QString accountName);
    void signalRemoveAccount(int index, QString accountName);

public slots:
    void onRemoveAccount();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QLabel* m_name = nullptr;
    QToolButton* m_remove = nullptr;
    bool m_pressed = false;
    int m_index = 0;
    QString m_accountName;
};
