#include "VTestManager.h"

#include "VInstanceOwner.h"
#include "VTestGui.h"
#include "VTestPlain.h"

#include <QTest>

namespace {
// The client's own account options are no options of the test framework.
QStringList withoutAccountOptions(const QStringList& arguments)
{
    static const QStringList valued { QStringLiteral("--username"), QStringLiteral("--password"),
                                      QStringLiteral("--role"),     QStringLiteral("-username"),
                                      QStringLiteral("-password"),  QStringLiteral("-role") };
    QStringList kept;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        const QString name = argument.section(QLatin1Char('='), 0, 0);
        if (valued.contains(name)) {
            if (!argument.contains(QLatin1Char('=')))
                ++i;
            continue;
        }
        if (argument != QLatin1String("--password-stdin"))
            kept << argument;
    }
    return kept;
}
} // namespace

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
        m_arguments = withoutAccountOptions(arguments);
        *isTest = true;
    }
}

int VTestManager::guiTestDelayMs()
{
    bool ok = false;
    const int delay = qEnvironmentVariableIntValue("CV_SELFTEST_START_MS", &ok);
    return ok && delay >= 0 ? delay : 10000;
}

void VTestManager::runGuiTest()
{
    VTestGui gui;
    bool ok = false;
    const int stepMs = qEnvironmentVariableIntValue("CV_SELFTEST_STEP_MS", &ok);
    if (ok && stepMs >= 0)
        gui.setStepMs(stepMs);
    QTest::qExec(&gui, m_arguments);
}
