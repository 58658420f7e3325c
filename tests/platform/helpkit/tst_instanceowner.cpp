#include "CvCrashChildEnv.h"
#include "CvTestMain.h"
#include "VInstanceOwner.h"

#include <QApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QWidget>

#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

namespace {

QStringList g_events;
int g_generation = 0;

// Records its making and deleting in g_events.
template <int N> class Recorded
{
public:
    int generation = ++g_generation;

    static QString name() { return QStringLiteral("R%1").arg(N); }

protected:
    Recorded() { g_events << QStringLiteral("make ") + name(); }
    ~Recorded() { g_events << QStringLiteral("drop ") + name(); }
    friend class ::VInstanceOwner;
};

using First = Recorded<1>;
using Second = Recorded<2>;

// Its constructor asks for Second: that one is made, and registered, first.
class Third
{
    friend class ::VInstanceOwner;
    Third()
    {
        VInstanceOwner::instance<Second>();
        g_events << QStringLiteral("make R3");
    }
    ~Third() { g_events << QStringLiteral("drop R3"); }
};

// Its destructor asks for First, which is gone by then.
class NeedsFirstOnExit
{
    friend class ::VInstanceOwner;
    NeedsFirstOnExit() = default;
    ~NeedsFirstOnExit()
    {
        g_events << QStringLiteral("exit sees generation %1").arg(VInstanceOwner::instance<First>()->generation);
    }
};

class Counted
{
public:
    static inline std::atomic<int> made { 0 };
    Counted()
    {
        ++made;
        // Give the other threads time to pile up on the first use.
        for (int i = 0; i < 2000; ++i)
            std::this_thread::yield();
    }
};

class ThreadProbe : public QObject
{
public:
    static inline QThread* deletedOn = nullptr;
    ~ThreadProbe() override { deletedOn = QThread::currentThread(); }
};

class ProcessWide
{
public:
    int value = 0;
};

// Child process: reports whether the instances go before the application.
class WatchedObject : public QObject
{
public:
    ~WatchedObject() override { std::printf("object deleted, application %s\n", qApp ? "alive" : "gone"); }
};

class WatchedWindow : public QWidget
{
public:
    ~WatchedWindow() override
    {
        std::printf("window deleted, application %s, window listed %d\n", qApp ? "alive" : "gone",
                    int(QApplication::allWidgets().contains(this)));
    }
};

const char* const kChildSwitch = "--instance-lifetime-child";

int runLifetimeChild(int argc, char** argv)
{
    {
        QApplication app(argc, argv);
        VInstanceOwner::instance<WatchedObject>();
        VInstanceOwner::instance<WatchedWindow>()->show();
        QCoreApplication::processEvents();
    }
    std::printf("application gone\n");
    std::fflush(stdout);
    return 0;
}

const char* const kResetChildSwitch = "--reset-under-use-child";

// Child process: a reset after a use ended, then one while a use is held.
int runResetChild(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    VInstanceOwner::instance<First>();
    {
        VInstanceUse ended("ended thread");
    }
    VInstanceOwner::resetAll();
    std::printf("reset after the use ended, %d left\n", VInstanceOwner::count());
    std::fflush(stdout);
    VInstanceOwner::instance<First>();
    VInstanceUse held("probe thread");
    VInstanceOwner::resetAll();
    std::printf("reset under a use, %d left\n", VInstanceOwner::count());
    std::fflush(stdout);
    return 0;
}

// Kills the child when a check fails before it ended.
struct ChildGuard
{
    QProcess& process;
    ~ChildGuard()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
};

// Runs this program with the switch; false when it did not end in time.
bool runChild(QProcess& child, const char* childSwitch)
{
    QProcessEnvironment env = crashChildEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    QSignalSpy finished(&child, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished));
    child.start(QCoreApplication::applicationFilePath(), { QString::fromLatin1(childSwitch) });
    return finished.wait(30000);
}

} // namespace

class TestInstanceOwner : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void oneInstanceMadeOnFirstUse();
    void resetDeletesNewestFirstAndMakesAfresh();
    void destructorMayAskForAnInstanceAlreadyGone();
    void firstUseFromManyThreads();
    void qobjectLivesOnTheApplicationThread();
    void processInstanceSurvivesReset();
    void instancesGoBeforeTheApplication();
    void resetRefusedWhileAThreadUsesInstances();
};

void TestInstanceOwner::init()
{
    g_events.clear();
}

void TestInstanceOwner::cleanup()
{
    VInstanceOwner::resetAll();
}

void TestInstanceOwner::oneInstanceMadeOnFirstUse()
{
    QCOMPARE(VInstanceOwner::count(), 0);
    QVERIFY(g_events.isEmpty());
    First* first = VInstanceOwner::instance<First>();
    QCOMPARE(VInstanceOwner::instance<First>(), first);
    QCOMPARE(g_events, QStringList { QStringLiteral("make R1") });
    QCOMPARE(VInstanceOwner::count(), 1);
}

void TestInstanceOwner::resetDeletesNewestFirstAndMakesAfresh()
{
    const int firstGeneration = VInstanceOwner::instance<First>()->generation;
    VInstanceOwner::instance<Third>();
    QCOMPARE(g_events, (QStringList { "make R1", "make R2", "make R3" }));
    QCOMPARE(VInstanceOwner::count(), 3);

    g_events.clear();
    VInstanceOwner::resetAll();
    QCOMPARE(g_events, (QStringList { "drop R3", "drop R2", "drop R1" }));
    QCOMPARE(VInstanceOwner::count(), 0);

    g_events.clear();
    QVERIFY(VInstanceOwner::instance<First>()->generation > firstGeneration);
    QCOMPARE(g_events, QStringList { "make R1" });
    QCOMPARE(VInstanceOwner::count(), 1);
}

void TestInstanceOwner::destructorMayAskForAnInstanceAlreadyGone()
{
    VInstanceOwner::instance<NeedsFirstOnExit>();
    VInstanceOwner::instance<First>();
    const int next = g_generation + 1;
    g_events.clear();
    VInstanceOwner::resetAll();
    // First is made again for the destructor and deleted in its turn.
    QCOMPARE(g_events,
             (QStringList { "drop R1", "make R1", QStringLiteral("exit sees generation %1").arg(next), "drop R1" }));
    QCOMPARE(VInstanceOwner::count(), 0);
}

void TestInstanceOwner::firstUseFromManyThreads()
{
    Counted::made = 0;
    constexpr int kThreads = 8;
    std::atomic<int> ready { 0 };
    std::vector<Counted*> seen(kThreads, nullptr);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i]() {
            ++ready;
            while (ready.load() < kThreads)
                std::this_thread::yield();
            seen[static_cast<std::size_t>(i)] = VInstanceOwner::instance<Counted>();
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    QCOMPARE(Counted::made.load(), 1);
    for (Counted* instance : seen)
        QCOMPARE(instance, VInstanceOwner::instance<Counted>());
}

void TestInstanceOwner::qobjectLivesOnTheApplicationThread()
{
    ThreadProbe* made = nullptr;
    std::thread([&made]() { made = VInstanceOwner::instance<ThreadProbe>(); }).join();
    QVERIFY(made);
    QCOMPARE(made->thread(), QCoreApplication::instance()->thread());
    QVERIFY(!made->parent());
    ThreadProbe::deletedOn = nullptr;
    VInstanceOwner::resetAll();
    QCOMPARE(ThreadProbe::deletedOn, QCoreApplication::instance()->thread());
}

void TestInstanceOwner::processInstanceSurvivesReset()
{
    ProcessWide& wide = VInstanceOwner::processInstance<ProcessWide>();
    wide.value = 7;
    VInstanceOwner::instance<First>();
    VInstanceOwner::resetAll();
    QCOMPARE(&VInstanceOwner::processInstance<ProcessWide>(), &wide);
    QCOMPARE(VInstanceOwner::processInstance<ProcessWide>().value, 7);
    QCOMPARE(VInstanceOwner::count(), 0);
}

void TestInstanceOwner::instancesGoBeforeTheApplication()
{
    QProcess child;
    ChildGuard guard { child };
    QVERIFY(runChild(child, kChildSwitch));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    const QStringList lines = QString::fromLocal8Bit(child.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines,
             (QStringList { "window deleted, application alive, window listed 1", "object deleted, application alive",
                            "application gone" }));
}

void TestInstanceOwner::resetRefusedWhileAThreadUsesInstances()
{
    QProcess child;
    ChildGuard guard { child };
    QVERIFY(runChild(child, kResetChildSwitch));
    const QStringList lines = QString::fromLocal8Bit(child.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines, QStringList { "reset after the use ended, 0 left" });
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    const QString errors = QString::fromLocal8Bit(child.readAllStandardError());
    QVERIFY2(errors.contains(QStringLiteral("1 thread(s) still use instances (probe thread)")), qPrintable(errors));
}

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], kChildSwitch) == 0)
        return runLifetimeChild(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], kResetChildSwitch) == 0)
        return runResetChild(argc, argv);
    QCoreApplication app(argc, argv);
    TestInstanceOwner test;
    QTEST_SET_MAIN_SOURCE_PATH
    return cvTestExec(&test, argc, argv);
}

#include "tst_instanceowner.moc"
