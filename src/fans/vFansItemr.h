#pragma once

#include <QSharedPointer>
#include <QWidget>

class QLabel;
class VProtoBufMessage;
using VProtoMsgPtr = QSharedPointer<VProtoBufMessage>;

// One fan of the room's fans-club list: medal (level heart and plate with
// the medal name), head image, nickname and intimacy.
class vFansItemr : public QWidget
{
    Q_OBJECT
public:
    explicit vFansItemr(QWidget* parent = nullptr);

    // Fills the row from one "vo" entry of "FansClubCmd.getFansTopList".
    void setFansData(const VProtoMsgPtr& entry);

    // The medal stage of a level: 1-6 by fives, 7 from level 30.
    static int medalStage(int level);
    // The intimacy as shown: the number below 10000, else tens of thousands with one decimal and "w".
    static QString intimacyText(qint64 intimacy);

private:
    QLabel* label_lev = nullptr;
    QLabel* label_anchor = nullptr;
    QLabel* label_img = nullptr;
    QLabel* label_name = nullptr;
    QLabel* label_val = nullptr;
    QLabel* label_shi = nullptr;
    QLabel* label_ge = nullptr;
};
