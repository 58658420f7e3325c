#include "CrashCallback.h"
#include "VDefaultPlacement.h"
#include "VLauncher.h"
#include "VStartup.h"
#include "VTestHook.h"
#include "VTestManager.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char* argv[])
{
    bool isTest = false;
    bool quitAfterTest = false;

    VStartup::prepareGraphicsAndEnvironment();
    auto* app = new QApplication(argc, argv);

    VTestManager::getInstance()->checkTestArgs(QApplication::arguments(), &isTest, &quitAfterTest);
    if (quitAfterTest) {
        VStartup::pauseConsole();
        delete app;
        return 0;
    }
    if (isTest)
        QTimer::singleShot(VTestManager::guiTestDelayMs(), VTestManager::getInstance(), &VTestManager::runGuiTest);

    VDefaultPlacement::install();
    VStartup::setWindowIcon();
    VStartup::loadGlobalConfig();
    VStartup::registerFonts();
    VStartup::loadQtTranslations();
    VStartup::startLogging();
    VStartup::recordVersionAndDevice();
    VStartup::initNetwork();
    VStartup::installCrashReporter();
    VStartup::registerPageActionsAndMakers();
    VStartup::createLiveManager();
    followCrashLogFiles();
    if (!isTest)
        VStartup::applyAccountOptions(QApplication::arguments());

    VTestHook::startFromEnvironment();
    VLauncher::instance()->sltStart();
    QApplication::exec();

    VStartup::shutdown();
    VStartup::endProcess(0);
}
