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
    // Qt's own texts (file dialogs, standard buttons) in Chinese, from Qt's
    // translations folder unless another is given.
    static void loadQtTranslations(const QString& folder = QString());
    static void startLogging();
    static void recordVersionAndDevice();
    static void initNetwork();
    static void installCrashReporter();
    // The tables that are data: the page bridge's action bodies, the seat
    // overlays of the videos and the makers of the program-wide windows.
    static void registerPageActionsAndMakers();
    // The program-wide windows the UI kit's holder makes on first request
    // (the nobility window, the customer-service chat).
    static void registerGlobalWindows();
    // The live manager, before the launcher's windows use it.
    static void createLiveManager();
    // Stores "username", "password" and "role" when a user name is given.
    // With "--password-stdin" instead of "--password", the password is the
    // first line of standard input when that is a pipe (restarts use it).
    static void applyAccountOptions(const QStringList& arguments);
    // The first line of standard input when it is a pipe; empty otherwise or
    // when nothing arrives within timeoutMs.
    static QString readPasswordFromStdin(int timeoutMs = 2000);
    // The console pause after the plain self tests: waits for Enter when
    // standard input is a terminal.
    static void pauseConsole();
    // After the event loop: close windows, shut the network library down.
    static void shutdown();
    // Ends the process the way every exit path does.
    [[noreturn]] static void endProcess(int status = 0);
};
