#pragma once

#include <QObject>

// Program-wide signal hub: signals only, no slots.
class vSignalsMgr : public QObject
{
    Q_OBJECT
public:
    static vSignalsMgr* getInstance();

signals:
    // A restart of the client's own executable is requested.
    void sigReStart();

private:
    vSignalsMgr() = default;
};
