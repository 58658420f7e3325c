#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
struct KxServerResponse;

// The confirmation over the guard purchase card: it checks the phone-binding
// rule, sends "ShopCmd.buyFansGroup" through the live manager and reports
// the outcome by signal.
class VGuardPrompt : public QWidget
{
    Q_OBJECT
public:
    explicit VGuardPrompt(QWidget* parent = nullptr);
    ~VGuardPrompt() override;

    // One purchase: the anchor (its name shown escaped), days and duration id
    // ("4" the lifetime) and whether it renews; re-enables OK. Always true.
    bool setGuardInfo(const QString& anchorId, const QString& anchorName, int days, const QString& guardId, bool renew);

    QString anchorId() const { return m_anchorId; }
    QString guardId() const { return m_guardId; }
    bool isRenew() const { return m_renew; }

public slots:
    void sltPushButtonClose();
    void sltPushButtonOK();

signals:
    void sigGuardBuySuccess(bool bRenew);
    void sigGuardBuyFail();

private:
    // Code 1 and 2006 report; any other code is boxed and rejects.
    void purchaseAnswered(const KxServerResponse& reply);

    QLabel* m_line1 = nullptr;
    QLabel* m_line2 = nullptr;
    QPushButton* m_ok = nullptr;
    QString m_anchorId;
    QString m_guardId;
    bool m_renew = false;
};
