#pragma once

#include <QMetaType>
#include <QString>

// A confirm window the server pushes: its texts and what goes back with the answer.
struct stConfirmWindowsInfo
{
    int type = 0; // 1: confirming leads to the password change
    QString title;
    QString content;
    QString confirmBtn;
    QString cancelBtn;
    QString serverParams; // the server's own value, sent back, never shown
};

Q_DECLARE_METATYPE(stConfirmWindowsInfo)
