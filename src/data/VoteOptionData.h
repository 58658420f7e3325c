#pragma once

#include <QMetaType>
#include <QString>

// One option of a finished vote.
struct VoteOptionData
{
    QString content;
    QString reservedText1;
    QString reservedText2;
    qint64 optionTicket = 0;
    qint64 reserved = 0;
    int rank = 0;
};

Q_DECLARE_METATYPE(VoteOptionData)
