#pragma once

#include <QDialog>
#include <QUrl>

#include <memory>

namespace Ui {
class vPaymentProtocol;
}

// The recharge agreement: the page of H5 define 25, a tick box and a confirm
// button enabled while it is ticked. Confirming ends the dialog with 1.
class vPaymentProtocol : public QDialog
{
    Q_OBJECT

public:
    explicit vPaymentProtocol(QWidget* parent = nullptr);
    ~vPaymentProtocol() override;

    // The address the web view was given ("" when the define is unknown).
    QUrl pageUrl() const { return m_pageUrl; }

signals:
    void sigConfirmProtocol();

private:
    void loadAgreementPage();

    std::unique_ptr<Ui::vPaymentProtocol> ui;
    QUrl m_pageUrl;
};
