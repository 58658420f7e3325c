#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// The first-recharge box result popup (a shell: the box's title and award
// names as text). One window, made by the global window holder.
class vChargeBoxResult : public QWidget
{
    Q_OBJECT
public:
    explicit vChargeBoxResult(QWidget* parent = nullptr);

    // Fills in the awards of the box (first-recharge table) and shows the popup.
    void showResult(QString boxId);
    QString boxId() const { return m_boxId; }
    QString awardsText() const;

private:
    QString m_boxId;
    QLabel* m_title = nullptr;
    QLabel* m_awards = nullptr;
};
