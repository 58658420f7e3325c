#pragma once

#include <QObject>
#include <QString>

class VInstanceOwner;

// The friend chat's contacts; here the sender description of outgoing IM messages.
class vContactManager : public QObject
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static vContactManager* getInstance();

    // Compact JSON of the current user ("_id", "isAnimtedFace", "thirdIconurl",
    // "name", "viplv"); empty while the own record is not loaded.
    QString buildSenderJson(bool animatedFace) const;

private:
    vContactManager() = default;
    ~vContactManager() override = default;
};
