#pragma once

#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class vAttentionWarn;
}

// "是否取消关注？": "残忍取关" reports the choice and closes; "继续关注" and
// the close button only close. Not modal, so it keeps the user it was
// opened for: with a parameter set the choice comes as
// sigToSureOperationByParameter(parameter) instead of sigToSureOperation.
// The title strip drags the window.
class vAttentionWarnWidget : public QWidget
{
    Q_OBJECT
public:
    explicit vAttentionWarnWidget(QWidget* parent = nullptr);
    ~vAttentionWarnWidget() override;

    const Ui::vAttentionWarn& form() const { return *ui; }
    void setParameter(const QString& parameter) { m_parameter = parameter; }
    QString parameter() const { return m_parameter; }
    bool isDragging() const { return m_dragging; }

signals:
    void sigToSureOperation();
    void sigToSureOperationByParameter(QString parameter);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void sltToSureOperation();

    std::unique_ptr<Ui::vAttentionWarn> ui;
    int m_offsetX = 0;
    int m_offsetY = 0;
    bool m_dragging = false;
    QString m_parameter;
};
