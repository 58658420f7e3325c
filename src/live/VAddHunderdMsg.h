#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>

class VInstanceOwner;

// The room's prank messages from the reception server, fed to the public chat.
class VAddHunderdMsg : public QObject
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static VAddHunderdMsg* instance();

    // GET "<receptionServer>/reception/getMessage?roomId=<roomId>".
    void getHunderdMsg(const QString& roomId);

signals:
    void sigHunderdMsg(const QString& roomId, const QByteArray& body);
    // A prank line for the public chat page (its "type" 2, 10, 23 or 24 is shown).
    void sigInsertWebPublic(const QJsonObject& line);

private:
    VAddHunderdMsg();
    ~VAddHunderdMsg() override;
};
