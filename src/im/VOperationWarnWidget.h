#pragma once

#include "VDialogDrag.h"

#include <QDialog>

class QLabel;
class QPushButton;

// The confirmation before an irreversible contact operation: "提示" header,
// one content line, 取消 and 确定. 确定 reports the parameter the owner
// stored (sigToSureOperationByParameter) or, without one, sigToSureOperation.
class VOperationWarnWidget : public QDialog
{
    Q_OBJECT
public:
    explicit VOperationWarnWidget(QWidget* parent = nullptr);
    ~VOperationWarnWidget() override;

    void setContent(const QString& text);
    void setParameter(const QString& parameter);
    QString parameter() const { return m_parameter; }

    QLabel* contentLabel() const { return m_content; }
    QPushButton* sureButton() const { return m_sure; }
    QPushButton* cancelButton() const { return m_cancel; }

signals:
    void sigToSureOperation();
    void sigToSureOperationByParameter(QString parameter);

public slots:
    void sltToSureOperation();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_parameter;
    VDialogDrag m_drag;
    QLabel* m_content = nullptr;
    QPushButton* m_sure = nullptr;
    QPushButton* m_cancel = nullptr;
};
