#pragma once

#include "VDualAccess.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

class QThread;

// Housekeeping after the tables loaded: a worker thread removes leftovers of
// interrupted atomic writes (QSaveFile temporaries "<file>.XXXXXX" older
// than staleSeconds) from the table folder and the picture cache. Nothing
// waits for it. getInstance() supports both '.' and '->' (VDualAccess).
class vTidyMgr
    : public QObject
    , public VDualAccess<vTidyMgr>
{
    Q_OBJECT

public:
    static vTidyMgr& getInstance();
    ~vTidyMgr() override;

    // Starts one pass; false while a pass is still running.
    bool startThread();
    bool isRunning() const;
    void setStaleSeconds(int seconds);

    // The pass itself (any thread): files removed below the folders.
    static int tidyFolders(const QStringList& folders, int staleSeconds);
    // Whether a file name looks like a temporary of an atomic write.
    static bool isWriteLeftover(const QString& folder, const QString& fileName);

signals:
    void sigTidyFinished(int removed);

private:
    explicit vTidyMgr(QObject* parent = nullptr);
    friend class VInstanceOwner;

    QPointer<QThread> m_thread;
    int m_staleSeconds = 600;
};
