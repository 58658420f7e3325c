#pragma once

#include <QSharedPointer>

class MiniDmpSender;
class QDate;
class QString;

// The process-wide crash sender, created during start-up.
extern QSharedPointer<MiniDmpSender> g_crashSender;

// Called by the crash reporter while a crash is reported: attaches the logs
// whose paths prepareCrashLogFiles worked out. It allocates nothing and takes
// no lock, so a crash inside the allocator does not stop it.
bool addCrashLogFiles(unsigned int code, void* context, void* extra);

// Works out the paths of the logs of `day` below `folder` (the daily log,
// "log_helper" and "test_log") for addCrashLogFiles.
void prepareCrashLogFiles(const QString& folder, const QDate& day);

// Prepares today's paths below the working folder now and again whenever the
// daily log turns to a new day.
void followCrashLogFiles();
