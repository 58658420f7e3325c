#pragma once

#include <QString>
#include <QWidget>

class QFrame;
class QLabel;
class QNetworkReply;
class QPushButton;

// The first-recharge box result: the box's one or two awards (picture and
// name, from the first-recharge table) with its note. One window, made by the
// global window holder; closing only hides it.
class vChargeBoxResult : public QWidget
{
    Q_OBJECT
public:
    explicit vChargeBoxResult(QWidget* parent = nullptr);

    // Fills in the awards of the box and shows the popup.
    void showResult(QString giftId);

private:
    struct AwardPlace
    {
        QFrame* frame = nullptr;
        QLabel* picture = nullptr;
        QLabel* name = nullptr;
    };

    void buildForm();
    AwardPlace buildPlace(QFrame* parent, int index);
    void showAward(const AwardPlace& place, const QString& name, const QStringList& breaks, int index,
                   const QString& picture);
    void setPicture(QNetworkReply* reply, QLabel* label, int generation);

    AwardPlace m_places[2];
    QLabel* m_labelTips = nullptr;
    // Each showResult starts a new one; older downloads are dropped.
    int m_generation = 0;
};
