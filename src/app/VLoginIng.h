#pragma once

#include "KxPromiseError.h"
#include "VDialogDrag.h"
#include "vWaitWidget.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class VMonLayer;
class vGiftComboBox;

// The window shown while a login runs; reports login errors.
class VLoginIng : public QWidget
{
    Q_OBJECT
public:
    explicit VLoginIng(QWidget* parent = nullptr);
    ~VLoginIng() override;

    void setLoginInfo(const QString& account, const QString& password, const QString& remember);
    void onCancelClicked();
    vWaitWidget& waitWidget() { return m_wait; }

signals:
    void sigCancelLogin();
    void sigReturnLoginWidget();
    void sigRetryLogin();

public slots:
    void sltLoginErrorSignals(KxPromiseError error);

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void buildForm();
    void askRetry(const KxPromiseError& error);

    VDialogDrag m_drag;
    VMonLayer* m_mask = nullptr;
    vWaitWidget m_wait;
    QLabel* m_logo = nullptr;
    vGiftComboBox* m_account = nullptr;
    QLineEdit* m_password = nullptr;
    QCheckBox* m_remember = nullptr;
    QPushButton* m_cancel = nullptr;
};
