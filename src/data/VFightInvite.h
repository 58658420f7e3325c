#pragma once

#include <QMetaType>
#include <QString>

// An invitation between two anchors, of a connect mic or of a PK: the two
// anchors' nicknames and, for a PK, its title and text.
struct VFightInvite
{
    QString inviterName;
    QString inviteeName;
    QString title;
    QString content;
};
Q_DECLARE_TYPEINFO(VFightInvite, Q_MOVABLE_TYPE);
Q_DECLARE_METATYPE(VFightInvite)
