#pragma once

#include <QObject>
#include <QStringList>

// Recognises the self-test switches of the command line and runs the tests.
class VTestManager : public QObject
{
    Q_OBJECT
public:
    static VTestManager* getInstance();

    void checkTestArgs(QStringList arguments, bool* isTest, bool* quitAfterTest);
    QStringList arguments() const { return m_arguments; }
    // When the GUI test starts after start-up: 10000 ms, or "CV_SELFTEST_START_MS".
    static int guiTestDelayMs();

public slots:
    void runGuiTest();

private:
    friend class VInstanceOwner;
    VTestManager() = default;

    QStringList m_arguments;
};
