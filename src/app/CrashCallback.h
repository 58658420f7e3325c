#pragma once

#include <QSharedPointer>

class MiniDmpSender;

// The process-wide crash sender, created during start-up.
extern QSharedPointer<MiniDmpSender> g_crashSender;

// Called by the crash reporter while a crash is reported: attaches the logs.
bool addCrashLogFiles(unsigned int code, void* context, void* extra);
