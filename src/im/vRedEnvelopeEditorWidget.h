#pragma once

#include "RedEnvelopeTypeInfo.h"

#include <QDialog>
#include <QPointer>

struct KxServerResponse;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class vRedEnvelopeCoverSelectedWidget;

// The frameless dialog in which a brothers-group member sets up and sends a
// group red envelope: total in 晶豆, share count, receivers and greeting.
// Shown once the kind list and the last used kind have arrived.
class vRedEnvelopeEditorWidget : public QDialog
{
    Q_OBJECT
public:
    explicit vRedEnvelopeEditorWidget(QWidget* parent = nullptr);
    ~vRedEnvelopeEditorWidget() override;

    // Stores the group and runs the opening sequence; may be called again.
    void requestTypeList(const QString& groupId);

    int getCurrentType() const { return currentType; }
    qint64 getDailyLimit() const { return dailyLimit; }
    vRedEnvelopeCoverSelectedWidget* getCoverWidget() const { return coverWidget; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private slots:
    void sltSendBtnClicked();
    void sltCloseBtnClicked();
    void sltRandomBtnClicked();
    void sltRecvObjBtnClicked();
    void sltBeansCountUpdate(qlonglong beans);
    void sltCountEditFinished();
    void sltTotalEditFinished();

private:
    void buildForm();
    QFrame* addRow(QWidget* parent, const char* name, int height, QWidget* left, QWidget* right, QWidget* unit);
    void readTypeList(const KxServerResponse& reply);
    void readUsedType(const KxServerResponse& reply);
    void onCoverHidden();
    void showKindName();

    QLabel* label_title = nullptr;
    QPushButton* pushButton_close = nullptr;
    QLabel* label_description = nullptr;
    QFrame* frame = nullptr;
    QLabel* label_keyTotal = nullptr;
    QLabel* label_hold = nullptr;
    QLineEdit* lineEdit_total = nullptr;
    QLabel* label_valueTotalUnit = nullptr;
    QLabel* label_keyRedEnvelopeCount = nullptr;
    QLineEdit* lineEdit_count = nullptr;
    QLabel* label_valueRedEnvelopeCount = nullptr;
    QLabel* label_keyRecvObj = nullptr;
    QLabel* label_valueRecvObj = nullptr;
    QPushButton* pushButton_recvObj = nullptr;
    QLabel* label_keyGreeting = nullptr;
    QLabel* label_valueGreeting = nullptr;
    QPushButton* pushButton_random = nullptr;
    QLabel* label_100 = nullptr;
    QLabel* label_100Unit = nullptr;
    QLabel* label_exchangeRateText = nullptr;
    QLabel* label_exchangeRateEqual = nullptr;
    QLabel* label_exchangeRate = nullptr;
    QPushButton* pushButton_send = nullptr;

    QPointer<vRedEnvelopeCoverSelectedWidget> coverWidget;
    QString broGroupId;
    RedEnvelopeTypeMap typeInfos;
    int currentType = 1;
    qint64 dailyLimit = 0;
};
