#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

// The corner pendant of a multi-anchor seat: seat badge and anchor name,
// score, bomb score and the exit button of the user's own seat. A click on
// the name opens the anchor's user card.
class vMultiAnchorConnectMicCornerPendantWidget : public QWidget
{
    Q_OBJECT
public:
    explicit vMultiAnchorConnectMicCornerPendantWidget(QWidget* parent = nullptr);

    // Index 1 or 2 also puts the first badge on the title.
    void setTitle(int index, const QString& userId, const QString& title);
    // The badge of seat 2 or 3; any other seat number the first one.
    void setTitleStyle(int seatNo);
    void setValue(const QString& text);
    void setBombValue(const QString& text);
    void setBombVisible(bool visible);
    void setExitVisible(bool visible);

    QString userId() const { return m_userId; }
    QString titleText() const;
    QString titleStyleSheet() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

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
