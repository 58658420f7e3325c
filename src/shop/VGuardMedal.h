#pragma once

#include <QColor>
#include <QString>

// The medal of a guard duration, shared by the guard badge and the guard
// list rows: 180 days "202", 360 "203", 36000 "480" (outlined), any other
// value "201".
struct VGuardMedal
{
    QString id;
    QColor start;
    QColor end;
    bool outlined = false;
    // The badge pill's style sheet.
    QString badgeStyle;
};

// The four medals are made once, on the first call.
const VGuardMedal& guardMedalOf(int days);
// The outline of the lifetime medal.
QColor guardMedalOutline();
// VMedalMgr's local file of the medal's picture (it may not exist).
QString guardMedalPicturePath(const QString& id);
