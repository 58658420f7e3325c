#pragma once

#include <QStringList>

class QApplication;

// The steps of process start-up and shutdown, in the order main runs them.
class VStartup
{
public:
    // Before the application object exists.
    static void prepareGraphicsAndEnvironment();
    static void setWindowIcon();
    static void loadGlobalConfig();
    static void registerFonts();
    static void startLogging();
    static void recordVersionAndDevice();
    static void initNetwork();
    static void installCrashReporter();
    // Stores "username", "password" and "role" when a user name is given.
    static void applyAccountOptions(const QStringList& arguments);
    // After the event loop: close windows, shut the network library down.
    static void shutdown();
    // Ends the process the way every exit path does.
    [[noreturn]] static void endProcess(int status = 0);
};
