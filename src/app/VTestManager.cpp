#include "VTestManager.h"

#include "VInstanceOwner.h"
#include "VTestPlain.h"

#include <QDebug>
#include <QTest>

VTestManager* VTestManager::getInstance()
{
    return VInstanceOwner::instance<VTestManager>();
}

void VTestManager::checkTestArgs(QStringList arguments, bool* isTest, bool* quitAfterTest)
{
    *isTest = false;
    *quitAfterTest = false;
    if (arguments.size() >= 2 && arguments.at(1) == QLatin1String("testplain")) {
        arguments.removeAt(1);
        VTestPlain plain;
        QTest::qExec(&plain, arguments);
        *isTest = true;
        *quitAfterTest = true;
    } else if (arguments.size() >= 2 && arguments.at(1) == QLatin1String("testgui")) {
        arguments.removeAt(1);
        m_arguments = arguments;
        *isTest = true;
    }
}

void VTestManager::runGuiTest()
{
    // The scripted walk through the windows needs the login and lobby windows.
    // The arguments may carry a password: only their number is logged.
    qInfo() << "VTestManager::runGuiTest with" << m_arguments.size() << "arguments";
}
