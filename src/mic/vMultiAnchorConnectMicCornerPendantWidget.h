#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

// The corner pendant of a multi-anchor seat: seat badge and title, score,
// bomb score and the exit button of the user's own seat.
class vMultiAnchorConnectMicCornerPendantWidget : public QWidget
{
    Q_OBJECT
public:
    explicit vMultiAnchorConnectMicCornerPendantWidget(QWidget* parent);

    void setTitle(int seat, const QString& userId, const QString& title);
    void setTitleStyle(int style);
    void setValue(const QString& text);
    void setBombValue(const QString& text);
    void setBombVisible(bool visible);
    void setExitVisible(bool visible);

    QString userId() const { return m_userId; }
    QString titleText() const;
    QString titleStyleSheet() const;

private:
    QWidget* m_widgetTitle = nullptr;
    QLabel* m_labelTitle = nullptr;
    QPushButton* m_pushButtonExit = nullptr;
    QWidget* m_widgetValue = nullptr;
    QLabel* m_labelValue = nullptr;
    QWidget* m_widgetBombValue = nullptr;
    QLabel* m_labelBombValue = nullptr;
    QString m_userId;
};
