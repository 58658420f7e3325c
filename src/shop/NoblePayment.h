#pragma once

#include <QDialog>

#include <memory>

class VMonLayer;
class vCloakPopup;

namespace Ui {
class NoblePayment;
}

// The confirmation panel of a nobility purchase, a child of the nobility
// centre: what the purchase is (first opening, upgrade or renewal), its
// price, rebate and dates, the beneficiary anchor, auto-renewal and the
// balance. The prices shown are the table's; the server prices the sale.
class NoblePayment : public QDialog
{
    Q_OBJECT

public:
    explicit NoblePayment(QWidget* parent = nullptr);
    ~NoblePayment() override;

    void openPayment(int level);
    void setNobleLevel(int level);
    void setNobleImage(int level);
    void initTargetList();
    void clearInfo();

    int shownPrice() const { return price; }
    bool shownRenewal() const { return renewal; }

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void sltConfirm();
    void sltOpenRecharge();

private:
    void initUI();
    void addTarget(const QString& userId);
    void setSingleTarget(bool single);
    void renameTargets(const QString& userId);
    void buy();

    std::unique_ptr<Ui::NoblePayment> ui;
    VMonLayer* mask = nullptr;
    vCloakPopup* cloakPopup = nullptr;
    int price = 0;
    int level = 0;
    bool renewal = false;
};
