/*
 * Exercises the QtPromise library from the outside: chaining, rejection routing, timing, threads,
 * signals, context-guarded continuations and the log lines for unhandled rejections. A typical
 * test creates a promise, often a Pending whose resolve and reject are called later, attaches
 * continuations and hands the result to outcomeOf or valueOf. Both go through settles, which runs
 * a local event loop, because continuations are delivered by the event loop and not inside the
 * call that settles the promise. outcomeOf turns the kind of rejection into text, so data rows can
 * state their expectation as a string. The log tests share the static state of PromiseLog and
 * depend on the event queue being drained first.
 */
#include "CvTestMain.h"

#include <QtPromise>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QVector>

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <type_traits>
#include <vector>

using namespace QtPromise;

namespace {

// Derives from neither std::exception nor QPromiseException, so handlers for those types let it
// pass. Only a handler for TestError itself or a catch-all picks it up.
class TestError
{
public:
    TestError(const QString& text, int code)
        : m_text(text)
        , m_code(code)
    {
    }
    QString text() const { return m_text; }
    int code() const { return m_code; }

private:
    QString m_text;
    int m_code;
};

// Thrown to show that handler matching follows the rules of a C++ catch clause: a handler taking
// const TestError& also receives this type.
class DerivedError : public TestError
{
public:
    using TestError::TestError;
};

// Values travel through the int columns of the data tables, which is why the rows cast them with
// int(). NoReason means that nothing is thrown and has to be handled by the caller before
// throwReason is reached.
enum Reason
{
    NoReason,
    ErrorReason,
    DerivedReason,
    TextReason,
    TimeoutReason,
    NumberReason,
    RuntimeReason
};

// Every path throws, and noreturn lets a lambda declared with an int result end in this call
// without a return statement. RuntimeReason has no case of its own and lands in the default, as
// would NoReason if it were passed in.
[[noreturn]] void throwReason(int reason)
{
    switch (reason) {
    case ErrorReason:
        throw TestError(QStringLiteral("bad"), 5);
    case DerivedReason:
        throw DerivedError(QStringLiteral("derived"), 6);
    case TextReason:
        throw QStringLiteral("text");
    case TimeoutReason:
        throw QPromiseTimeoutException();
    case NumberReason:
        throw 42;
    default:
        throw std::runtime_error("runtime");
    }
}

// A promise settled from outside through its stored resolve/reject.
template <typename T> struct Pending
{
    // Both optionals must stay declared before promise. Members are initialised in declaration
    // order, and the executor that fills them runs inside the constructor of promise, so with the
    // order reversed it would write into optionals that do not exist yet.
    std::optional<QPromiseResolve<T>> resolve;
    std::optional<QPromiseReject<T>> reject;
    // Capturing this is enough because the executor has finished by the time the constructor
    // returns. The stored copies can then be called at any later moment, and tests copy them by
    // value into timers and worker threads.
    QPromise<T> promise { [this](const QPromiseResolve<T>& res, const QPromiseReject<T>& rej) {
        resolve.emplace(res);
        reject.emplace(rej);
    } };
};

// Processes events until p settles; a fault fails the test instead of hanging it.
template <typename T> bool settles(const QPromise<T>& p)
{
    if (!p.isPending())
        return true;
    QEventLoop loop;
    // Bounds the wait at five seconds. The loop is also the timer's context object, so a timer
    // that has not fired yet is dropped when the loop leaves scope.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    // The pointer is guarded because this continuation can outlive the function: after a time-out
    // the loop is destroyed while p is still pending, and a later settlement then finds null
    // instead of a dead loop.
    p.finally([guard = QPointer<QEventLoop>(&loop)]() {
        if (guard)
            guard->quit();
    });
    // If p settles on another thread between the check above and this call, nothing is lost. The
    // continuation belongs to this thread and is delivered by its event loop, so quit is called
    // while exec is running.
    loop.exec();
    // The loop ends in the same way for a settlement and for the time-out, so the promise is asked
    // again to tell them apart.
    return !p.isPending();
}

// Waits for p and names how it settled.
template <typename T> QString outcomeOf(const QPromise<T>& p)
{
    QString outcome = QStringLiteral("pending");
    // The handlers run from specific to general. The first one that matches fulfils the rest of
    // the chain, so exactly one writes the outcome, and the catch-all at the end makes named
    // fulfil for every kind of rejection. The first handler takes no argument, which makes the
    // chain void for every T, including QPromise<void>. A TestError("bad", 5) comes out as
    // "TestError:bad:5".
    const QPromise<void> named
        = p.then([&outcome]() { outcome = QStringLiteral("fulfilled"); })
              .fail([&outcome](const TestError& e) {
                  outcome = QStringLiteral("TestError:%1:%2").arg(e.text()).arg(e.code());
              })
              .fail([&outcome](const QString& text) { outcome = QStringLiteral("QString:") + text; })
              .fail([&outcome](const QPromiseTimeoutException&) { outcome = QStringLiteral("timeout"); })
              .fail([&outcome](const QPromiseContextException&) { outcome = QStringLiteral("context"); })
              .fail([&outcome](const QPromiseUndefinedException&) { outcome = QStringLiteral("undefined"); })
              .fail([&outcome]() { outcome = QStringLiteral("other"); });
    return settles(named) ? outcome : QStringLiteral("pending");
}

// Gives a default-constructed T when p is rejected or does not settle in time, for example 0 for
// int. A test that expects such a default has to check outcomeOf as well, as allOfVoidAndEmpty
// does. T must be default-constructible and cannot be void.
template <typename T> T valueOf(const QPromise<T>& p)
{
    T value {};
    settles(p.then([&value](const T& v) { value = v; }));
    return value;
}

class Emitter : public QObject
{
    Q_OBJECT

public:
    // isSignalConnected is a protected member of QObject, so the question has to be asked from
    // inside the class. connectSignals uses it to prove that settled promises leave no connection
    // behind.
    bool anyConnected() const
    {
        return isSignalConnected(QMetaMethod::fromSignal(&Emitter::sigValue))
            || isSignalConnected(QMetaMethod::fromSignal(&Emitter::sigDone))
            || isSignalConnected(QMetaMethod::fromSignal(&Emitter::sigFailed));
    }

signals:
    // Carries two arguments on purpose: a promise connected to this signal is a QPromise<int>, so
    // only the first argument becomes its value.
    void sigValue(int value, const QString& extra);
    void sigDone();
    void sigFailed(const QString& reason);
};

// A context object whose destroyed() connections can be seen.
class Context : public QObject
{
    Q_OBJECT

public:
    // Reports a connection to destroyed() made by anyone, so a test must not connect to that
    // signal itself if it wants to see the promise layer's own connection.
    bool watched() const { return isSignalConnected(QMetaMethod::fromSignal(&QObject::destroyed)); }
};

// Collects the promise layer's log lines while it lives; other lines pass on.
class PromiseLog
{
public:
    // The log is emptied before the handler goes in, since the lines are static and would
    // otherwise still hold what an earlier PromiseLog collected.
    PromiseLog()
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        s_lines.clear();
        // Lifetimes must not overlap. A second object would receive handler itself as the previous
        // handler, and every line without the prefix would then be passed to the same function
        // without end.
        s_previous = qInstallMessageHandler(&PromiseLog::handler);
    }
    ~PromiseLog() { qInstallMessageHandler(s_previous); }
    PromiseLog(const PromiseLog&) = delete;
    PromiseLog& operator=(const PromiseLog&) = delete;

    // Returns a copy taken under the lock, so the caller can compare it while other threads go on
    // logging.
    QStringList lines() const
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        return s_lines;
    }

private:
    // Qt takes a plain function pointer without user data, so the handler must be static, and so
    // must everything it uses. Messages can arrive on any thread, hence the mutex around the list.
    // It is not held while the previous handler is called.
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (text.startsWith(QLatin1String("QtPromise:"))) {
            std::lock_guard<std::mutex> lock(s_mutex);
            s_lines << text;
        } else if (s_previous) {
            s_previous(type, context, text);
        }
    }

    static inline std::mutex s_mutex;
    static inline QStringList s_lines;
    static inline QtMessageHandler s_previous = nullptr;
};

// Copying throws once armed: a failure no handler can catch.
struct Fragile
{
    // Shared between all copies, so setting the flag through one object also arms the copy that a
    // promise already stores.
    std::shared_ptr<bool> armed = std::make_shared<bool>(false);
    Fragile() = default;
    Fragile(const Fragile& other)
        : armed(other.armed)
    {
        if (*armed)
            throw std::runtime_error("copy failed");
    }
    // The move does not look at the flag, so an armed object can still be moved and only a true
    // copy fails.
    Fragile(Fragile&&) noexcept = default;
    Fragile& operator=(const Fragile&) = default;
};

// Settles the inputs in the order c, a, b while they were passed as a, b, c. A result collected in
// settlement order would read 30, 10, 20, whereas the callers expect 10, 20, 30.
template <typename Container> QVector<int> allInOrder()
{
    Pending<int> a, b, c;
    Container promises;
    promises.push_back(a.promise);
    promises.push_back(b.promise);
    promises.push_back(c.promise);
    const QPromise<QVector<int>> result = QtPromise::all(promises);
    (*c.resolve)(30);
    (*a.resolve)(10);
    // Gives the two settled inputs their turn, so the check that follows shows that the result
    // really waits for b. On failure an empty vector is returned, which cannot equal the expected
    // one, because QVERIFY needs a function that returns void.
    QCoreApplication::processEvents();
    if (!result.isPending())
        return {};
    (*b.resolve)(20);
    return valueOf(result);
}

} // namespace

// Qt Test calls the slot with the _data suffix first and then runs the slot of the same name once
// for each row. Events left over from one test can be delivered during the next, which matters for
// tests that count log lines.
class TestQtPromise : public QObject
{
    Q_OBJECT

private slots:
    void thenChainsValuesAndVoid();
    void thenFlattensReturnedPromise_data();
    void thenFlattensReturnedPromise();
    void throwInContinuationRejects_data();
    void throwInContinuationRejects();
    void failSelectsHandlerByType_data();
    void failSelectsHandlerByType();
    void failHandlerRethrowsOrRecovers();
    void thenWithRejectionHandler();
    void finallyOnBothOutcomes_data();
    void finallyOnBothOutcomes();
    void finallyAndTapWaitForReturnedPromise();
    void tapAndTapFail_data();
    void tapAndTapFail();
    void timeout_data();
    void timeout();
    void delay();
    void allKeepsInputOrder();
    void allRejectsWithFirstRejection();
    void allOfVoidAndEmpty();
    void attempt();
    void connectSignals();
    void continuationsRunAsynchronously();
    void workerResolutionRunsOnAttachingThread_data();
    void workerResolutionRunsOnAttachingThread();
    void continuationRunsInWorkerThatAttachedIt();
    void continuationOfEndedThreadIsDropped();
    void firstSettlementWins_data();
    void firstSettlementWins();
    void concurrentSettlementRunsHandlersOnce();
    void waitAndState();
    void staticAndFreeResolve();
    void guardedContinuationWhileContextLives_data();
    void guardedContinuationWhileContextLives();
    void guardedContinuationDroppedWithContext_data();
    void guardedContinuationDroppedWithContext();
    void guardedChainStopsMidWay_data();
    void guardedChainStopsMidWay();
    void guardedContinuationOfWorkerResolution_data();
    void guardedContinuationOfWorkerResolution();
    void unhandledRejectionIsLoggedOnce_data();
    void unhandledRejectionIsLoggedOnce();
    void exceptionEscapingAJobIsLogged();
    void reasonDescriberGoesFirst();
};

void TestQtPromise::thenChainsValuesAndVoid()
{
    const QPromise<int> source = QPromise<int>::resolve(2);
    // A handler may take the value by copy or by const reference, and its return type decides the
    // type of the next promise. Here 2 becomes 6 and then the string "6". The static assertions
    // pin those types at compile time.
    const auto text = source.then([](int v) { return v * 3; }).then([](const int& v) { return QString::number(v); });
    static_assert(std::is_same_v<std::decay_t<decltype(text)>, QPromise<QString>>);
    QCOMPARE(valueOf(text), QStringLiteral("6"));

    QString seen;
    const auto done = text.then([&seen](QString v) { seen = v; });
    static_assert(std::is_same_v<std::decay_t<decltype(done)>, QPromise<void>>);
    const QPromise<int> after = done.then([]() { return 7; });
    QCOMPARE(valueOf(after), 7);
    QCOMPARE(seen, QStringLiteral("6"));
    // source has already been continued once above. A second continuation starts its own branch,
    // and a handler without parameters simply ignores the value.
    QCOMPARE(valueOf(source.then([]() { return 1; })), 1);

    bool skipped = true;
    const auto rejected = QPromise<int>::reject(TestError(QStringLiteral("no"), 3)).then([&skipped](int) {
        skipped = false;
        return 0;
    });
    QCOMPARE(outcomeOf(rejected), QStringLiteral("TestError:no:3"));
    QVERIFY(skipped);
}

// The outer value 4 reaches the inner promise, so a fulfilled row ends in "40", which is 4 times
// 10, and a rejected row carries 4 as its error code.
void TestQtPromise::thenFlattensReturnedPromise_data()
{
    QTest::addColumn<int>("afterMs"); // -1: settled inside the executor
    QTest::addColumn<bool>("innerRejects");
    QTest::addColumn<QString>("expected");
    QTest::newRow("settled fulfil") << -1 << false << "fulfilled";
    QTest::newRow("later fulfil") << 5 << false << "fulfilled";
    QTest::newRow("later reject") << 5 << true << "TestError:inner:4";
}

void TestQtPromise::thenFlattensReturnedPromise()
{
    QFETCH(int, afterMs);
    QFETCH(bool, innerRejects);
    QFETCH(QString, expected);
    const auto p = QPromise<int>::resolve(4).then([=](int v) {
        return QPromise<QString>([=](const QPromiseResolve<QString>& resolve, const QPromiseReject<QString>& reject) {
            // Captures by value because the timer may call it after the executor has returned and
            // its reference parameters are gone. The copied resolve and reject still settle the
            // inner promise.
            auto settle = [=]() {
                if (innerRejects)
                    reject(TestError(QStringLiteral("inner"), v));
                else
                    resolve(QString::number(v * 10));
            };
            if (afterMs < 0)
                settle();
            else
                QTimer::singleShot(afterMs, settle);
        });
    });
    // The result type is QPromise<QString> and not a promise of a promise: the outer promise takes
    // over whatever the returned one ends with.
    static_assert(std::is_same_v<std::decay_t<decltype(p)>, QPromise<QString>>);
    QCOMPARE(outcomeOf(p), expected);
    if (!innerRejects)
        QCOMPARE(valueOf(p), QStringLiteral("40"));
}

void TestQtPromise::throwInContinuationRejects_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<QString>("expected");
    QTest::newRow("error class") << int(ErrorReason) << "TestError:bad:5";
    QTest::newRow("QString") << int(TextReason) << "QString:text";
    QTest::newRow("promise exception") << int(TimeoutReason) << "timeout";
    // outcomeOf has no handler for int or for std::runtime_error, so both reach its catch-all and
    // are reported as "other".
    QTest::newRow("int") << int(NumberReason) << "other";
    QTest::newRow("std exception") << int(RuntimeReason) << "other";
}

void TestQtPromise::throwInContinuationRejects()
{
    QFETCH(int, reason);
    QFETCH(QString, expected);
    bool laterRan = false;
    // The second then sits behind the throw and has no rejection handler. The rejection must pass
    // through it with its type intact, and its handler must not run.
    const auto p
        = QPromise<int>::resolve(1).then([reason](int) -> int { throwReason(reason); }).then([&laterRan](int v) {
              laterRan = true;
              return v;
          });
    QCOMPARE(outcomeOf(p), expected);
    QVERIFY(!laterRan);
}

void TestQtPromise::failSelectsHandlerByType_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<int>("value");
    QTest::addColumn<QStringList>("ran");
    // Without a rejection the value 9 passes all four fail handlers untouched, and the list of
    // handlers that ran stays empty.
    QTest::newRow("fulfilled") << int(NoReason) << 9 << QStringList();
    QTest::newRow("error class") << int(ErrorReason) << 1 << QStringList { "error" };
    QTest::newRow("derived class") << int(DerivedReason) << 1 << QStringList { "error" };
    QTest::newRow("QString") << int(TextReason) << 2 << QStringList { "string" };
    // The exception thrown is QPromiseTimeoutException, while the handler names its base class
    // QPromiseException. The row passes only if matching respects inheritance for the library's
    // own types too.
    QTest::newRow("promise exception base") << int(TimeoutReason) << 3 << QStringList { "promise" };
    QTest::newRow("int to catch-all") << int(NumberReason) << 4 << QStringList { "any" };
    QTest::newRow("std exception to catch-all") << int(RuntimeReason) << 4 << QStringList { "any" };
}

void TestQtPromise::failSelectsHandlerByType()
{
    QFETCH(int, reason);
    QFETCH(int, value);
    QFETCH(QStringList, ran);
    QStringList seen;
    // An exception that leaves the executor rejects the promise. Each handler returns its own
    // number, so the value names the handler that recovered the chain, and seen shows that no
    // later handler ran in addition: once a handler has returned, the chain counts as fulfilled.
    const QPromise<int> p = QPromise<int>([reason](const QPromiseResolve<int>& resolve) {
                                if (reason == NoReason)
                                    resolve(9);
                                else
                                    throwReason(reason);
                            })
                                .fail([&seen](const TestError&) {
                                    seen << QStringLiteral("error");
                                    return 1;
                                })
                                .fail([&seen](const QString&) {
                                    seen << QStringLiteral("string");
                                    return 2;
                                })
                                .fail([&seen](const QPromiseException&) {
                                    seen << QStringLiteral("promise");
                                    return 3;
                                })
                                .fail([&seen]() {
                                    seen << QStringLiteral("any");
                                    return 4;
                                });
    QCOMPARE(valueOf(p), value);
    QCOMPARE(seen, ran);
}

void TestQtPromise::failHandlerRethrowsOrRecovers()
{
    // Continued several times below. A rejected promise keeps its reason, so each chain starts
    // again from the same TestError.
    const auto failed = QPromise<int>::reject(TestError(QStringLiteral("again"), 7));

    bool stringRan = false;
    const auto rethrown = failed.fail([](const TestError& e) -> int { throw e; }).fail([&stringRan](const QString&) {
        stringRan = true;
        return 0;
    });
    QCOMPARE(outcomeOf(rethrown), QStringLiteral("TestError:again:7"));
    QVERIFY(!stringRan);

    // A bare throw needs a current exception, so this works only because the handler is called
    // while the reason is being handled. Outside of that, the language would end the program.
    QCOMPARE(outcomeOf(failed.fail([]() -> int { throw; })), QStringLiteral("TestError:again:7"));
    QCOMPARE(outcomeOf(failed.fail([](const TestError& e) -> int { throw e.text(); })),
             QStringLiteral("QString:again"));
    // A handler may also return a promise, which is followed as in then: the code 7 doubled gives
    // 14.
    QCOMPARE(valueOf(failed.fail([](const TestError& e) { return QPromise<int>::resolve(e.code() * 2); })), 14);

    bool voidRan = false;
    const QPromise<void> recovered
        = QPromise<void>::reject(QStringLiteral("x")).fail([&voidRan](const QString&) { voidRan = true; });
    QCOMPARE(outcomeOf(recovered), QStringLiteral("fulfilled"));
    QVERIFY(voidRan);
}

void TestQtPromise::thenWithRejectionHandler()
{
    bool fulfilledRan = false;
    // Shared by all calls below. The flag is checked for false after the two rejected cases and
    // for true only after the fulfilled one, so the order of the checks matters.
    auto onValue = [&fulfilledRan](int v) {
        fulfilledRan = true;
        return v;
    };
    const auto failed = QPromise<int>::reject(TestError(QStringLiteral("r"), 2));
    // The rejection handler's return value fulfils the new promise: code 2 plus 100 gives 102. In
    // the next check the handler expects a QString, does not match, and leaves the TestError in
    // place.
    QCOMPARE(valueOf(failed.then(onValue, [](const TestError& e) { return e.code() + 100; })), 102);
    QCOMPARE(outcomeOf(failed.then(onValue, [](const QString&) { return -1; })), QStringLiteral("TestError:r:2"));
    QVERIFY(!fulfilledRan);
    QCOMPARE(valueOf(QPromise<int>::resolve(5).then(onValue, []() { return -1; })), 5);
    QVERIFY(fulfilledRan);
}

// A handler that succeeds leaves the source's outcome alone, whether that was a value or a
// rejection. A handler that throws or returns a rejected promise replaces it, even when the source
// had been rejected with a reason of its own.
void TestQtPromise::finallyOnBothOutcomes_data()
{
    QTest::addColumn<bool>("sourceRejects");
    QTest::addColumn<int>("handler"); // 0 returns, 1 throws, 2 returns a rejected promise, 3 a fulfilled one
    QTest::addColumn<QString>("expected");
    QTest::newRow("fulfilled, returns") << false << 0 << "fulfilled";
    QTest::newRow("rejected, returns") << true << 0 << "TestError:src:1";
    QTest::newRow("fulfilled, throws") << false << 1 << "QString:finally";
    QTest::newRow("rejected, throws") << true << 1 << "QString:finally";
    QTest::newRow("fulfilled, rejected promise") << false << 2 << "QString:inner";
    QTest::newRow("rejected, rejected promise") << true << 2 << "QString:inner";
    QTest::newRow("fulfilled, fulfilled promise") << false << 3 << "fulfilled";
    QTest::newRow("rejected, fulfilled promise") << true << 3 << "TestError:src:1";
}

void TestQtPromise::finallyOnBothOutcomes()
{
    QFETCH(bool, sourceRejects);
    QFETCH(int, handler);
    QFETCH(QString, expected);
    const QPromise<int> source
        = sourceRejects ? QPromise<int>::reject(TestError(QStringLiteral("src"), 1)) : QPromise<int>::resolve(3);
    int calls = 0;
    // The handler gets no argument and cannot change the value: a fulfilled source still yields 3
    // although the handler returns a QPromise<void>.
    const QPromise<int> p = source.finally([&calls, handler]() {
        ++calls;
        if (handler == 1)
            throw QStringLiteral("finally");
        return handler == 2 ? QPromise<void>::reject(QStringLiteral("inner")) : QPromise<void>::resolve();
    });
    QCOMPARE(outcomeOf(p), expected);
    QCOMPARE(calls, 1);
    if (expected == QLatin1String("fulfilled"))
        QCOMPARE(valueOf(p), 3);
}

void TestQtPromise::finallyAndTapWaitForReturnedPromise()
{
    Pending<void> finallyInner;
    Pending<void> tapInner;
    bool finallyRan = false;
    bool tapRan = false;
    const QPromise<int> afterFinally = QPromise<int>::resolve(8).finally([&]() {
        finallyRan = true;
        return finallyInner.promise;
    });
    const QPromise<int> afterTap = QPromise<int>::resolve(9).tap([&](int) {
        tapRan = true;
        return tapInner.promise;
    });
    // Both handlers must have run before the pending checks below mean anything, since a promise
    // whose handler has not started yet is pending as well. The extra round of events gives a
    // result that did not wait the chance to settle and so be noticed.
    QTRY_VERIFY(finallyRan && tapRan);
    QCoreApplication::processEvents();
    QVERIFY(afterFinally.isPending());
    QVERIFY(afterTap.isPending());
    (*finallyInner.resolve)();
    (*tapInner.reject)(QStringLiteral("tap inner"));
    // The inner promise has no value to offer, so the original 8 comes through. The tap chain
    // shows the opposite case, where a rejected inner promise overrides the 9 of its source.
    QCOMPARE(valueOf(afterFinally), 8);
    QCOMPARE(outcomeOf(afterTap), QStringLiteral("QString:tap inner"));
}

// tap runs only for a value and tapFail only for a rejection that its parameter matches. Neither
// changes the outcome unless the handler itself throws, in which case the new reason replaces the
// old one.
void TestQtPromise::tapAndTapFail_data()
{
    QTest::addColumn<bool>("sourceRejects");
    QTest::addColumn<QString>("op");
    QTest::addColumn<bool>("ran");
    QTest::addColumn<QString>("expected");
    QTest::newRow("tap on value") << false << "tap" << true << "fulfilled";
    QTest::newRow("tap throws") << false << "tapThrows" << true << "QString:tap";
    QTest::newRow("tap on rejection") << true << "tap" << false << "TestError:src:1";
    QTest::newRow("tapFail on value") << false << "tapFailError" << false << "fulfilled";
    QTest::newRow("tapFail matching") << true << "tapFailError" << true << "TestError:src:1";
    QTest::newRow("tapFail not matching") << true << "tapFailString" << false << "TestError:src:1";
    QTest::newRow("tapFail catch-all") << true << "tapFailAny" << true << "TestError:src:1";
    QTest::newRow("tapFail throws") << true << "tapFailThrows" << true << "QString:tapFail";
}

void TestQtPromise::tapAndTapFail()
{
    QFETCH(bool, sourceRejects);
    QFETCH(QString, op);
    QFETCH(bool, ran);
    QFETCH(QString, expected);
    const QPromise<int> source
        = sourceRejects ? QPromise<int>::reject(TestError(QStringLiteral("src"), 1)) : QPromise<int>::resolve(3);
    int seenValue = 0;
    bool seen = false;
    QPromise<int> p = source;
    if (op == QLatin1String("tap")) {
        p = source.tap([&](int v) {
            seen = true;
            seenValue = v;
            return v + 100; // ignored
        });
    } else if (op == QLatin1String("tapThrows")) {
        p = source.tap([&]() {
            seen = true;
            throw QStringLiteral("tap");
        });
    } else if (op == QLatin1String("tapFailError")) {
        p = source.tapFail([&](const TestError& e) {
            seen = true;
            seenValue = e.code();
        });
    } else if (op == QLatin1String("tapFailString")) {
        p = source.tapFail([&](const QString&) { seen = true; });
    } else if (op == QLatin1String("tapFailAny")) {
        p = source.tapFail([&]() { seen = true; });
    } else {
        // The last branch stands for "tapFailThrows". The handler matches the TestError, yet its
        // own QString is what the result carries.
        p = source.tapFail([&](const TestError&) {
            seen = true;
            throw QStringLiteral("tapFail");
        });
    }
    QCOMPARE(outcomeOf(p), expected);
    QCOMPARE(seen, ran);
    if (expected == QLatin1String("fulfilled"))
        QCOMPARE(valueOf(p), 3);
    // Only these two operations record what they were given: tap sees the value 3 and tapFailError
    // the error code 1. The 103 returned by the tap handler must appear nowhere.
    if (ran && (op == QLatin1String("tap") || op == QLatin1String("tapFailError")))
        QCOMPARE(seenValue, sourceRejects ? 1 : 3);
}

void TestQtPromise::timeout_data()
{
    QTest::addColumn<QString>("settle"); // "never", "resolve" or "reject"
    QTest::addColumn<int>("msec");
    QTest::addColumn<bool>("customError");
    QTest::addColumn<bool>("chrono");
    QTest::addColumn<QString>("expected");
    QTest::newRow("fires") << "never" << 10 << false << false << "timeout";
    QTest::newRow("fires, chrono") << "never" << 10 << false << true << "timeout";
    QTest::newRow("fires with own error") << "never" << 10 << true << false << "QString:late";
    // With a limit of 60000 ms the time-out lies far beyond the 5000 ms that settles waits, so
    // this row passes only if the source's own settlement comes through at once.
    QTest::newRow("fulfilled in time") << "resolve" << 60000 << false << false << "fulfilled";
    QTest::newRow("rejected in time") << "reject" << 60000 << true << true << "TestError:early:2";
}

void TestQtPromise::timeout()
{
    QFETCH(QString, settle);
    QFETCH(int, msec);
    QFETCH(bool, customError);
    QFETCH(bool, chrono);
    QFETCH(QString, expected);
    Pending<int> pending;
    const QPromise<int>& source = pending.promise;
    QPromise<int> p = source;
    if (customError)
        p = chrono ? source.timeout(std::chrono::milliseconds(msec), QStringLiteral("late"))
                   : source.timeout(msec, QStringLiteral("late"));
    else
        p = chrono ? source.timeout(std::chrono::milliseconds(msec)) : source.timeout(msec);
    // The source settles from the event loop, after the time-out has been attached. The callable
    // is copied out of the optional, so the timer does not depend on pending itself.
    if (settle == QLatin1String("resolve"))
        QTimer::singleShot(0, [resolve = *pending.resolve]() { resolve(11); });
    else if (settle == QLatin1String("reject"))
        QTimer::singleShot(0, [reject = *pending.reject]() { reject(TestError(QStringLiteral("early"), 2)); });
    QCOMPARE(outcomeOf(p), expected);
    if (settle == QLatin1String("resolve"))
        QCOMPARE(valueOf(p), 11);
}

void TestQtPromise::delay()
{
    QElapsedTimer clock;
    clock.start();
    // The clock starts before the delay is created, so the measured time cannot come out shorter
    // than the delay for that reason. One millisecond of slack covers rounding: 39 for a delay of
    // 40, and 19 for 20.
    const QPromise<int> delayed = QPromise<int>::resolve(5).delay(40);
    QCoreApplication::processEvents();
    QVERIFY(delayed.isPending());
    QCOMPARE(valueOf(delayed), 5);
    QVERIFY2(clock.elapsed() >= 39, qPrintable(QString::number(clock.elapsed())));

    clock.restart();
    QVERIFY(settles(QPromise<void>::resolve().delay(std::chrono::milliseconds(20))));
    QVERIFY(clock.elapsed() >= 19);

    // Only values are held back. The delay of 60000 ms is far longer than the 5000 ms allowed for
    // the check, so it passes only if a rejection skips the delay.
    const QPromise<int> rejected = QPromise<int>::reject(TestError(QStringLiteral("now"), 1)).delay(60000);
    QTRY_VERIFY_WITH_TIMEOUT(rejected.isRejected(), 5000);
    QCOMPARE(outcomeOf(rejected), QStringLiteral("TestError:now:1"));
}

void TestQtPromise::allKeepsInputOrder()
{
    const QVector<int> expected { 10, 20, 30 };
    QCOMPARE(allInOrder<QVector<QPromise<int>>>(), expected);
    QCOMPARE(allInOrder<QList<QPromise<int>>>(), expected);
    QCOMPARE(allInOrder<std::vector<QPromise<int>>>(), expected);
}

void TestQtPromise::allRejectsWithFirstRejection()
{
    Pending<int> a, b, c;
    // b is rejected while a and c are still pending, and the result must follow without waiting
    // for them. The rejection of a and the value of c come later and must not replace the reason
    // from b.
    const auto result = QtPromise::all(QVector<QPromise<int>> { a.promise, b.promise, c.promise });
    (*b.reject)(TestError(QStringLiteral("b"), 2));
    QTRY_VERIFY(result.isRejected());
    (*a.reject)(TestError(QStringLiteral("a"), 1));
    (*c.resolve)(3);
    QCOMPARE(outcomeOf(result), QStringLiteral("TestError:b:2"));
}

void TestQtPromise::allOfVoidAndEmpty()
{
    Pending<void> a, b;
    const auto both = QtPromise::all(QList<QPromise<void>> { a.promise, b.promise });
    static_assert(std::is_same_v<std::decay_t<decltype(both)>, QPromise<void>>);
    (*a.resolve)();
    QCoreApplication::processEvents();
    QVERIFY(both.isPending());
    (*b.resolve)();
    QCOMPARE(outcomeOf(both), QStringLiteral("fulfilled"));

    // With no inputs there is no settlement that could complete the result, so all has to fulfil
    // it by itself. The outcome is checked before the value, because valueOf would also give an
    // empty vector for a rejected promise.
    const auto none = QtPromise::all(QVector<QPromise<int>>());
    QCOMPARE(outcomeOf(none), QStringLiteral("fulfilled"));
    QVERIFY(valueOf(none).isEmpty());
    QCOMPARE(outcomeOf(QtPromise::all(std::vector<QPromise<void>>())), QStringLiteral("fulfilled"));
}

void TestQtPromise::attempt()
{
    bool called = false;
    // attempt calls the function immediately, before it returns, which is why called can be
    // checked without running events. The trailing arguments are passed on to the function: 2 and
    // 3 give 5.
    const auto sum = QtPromise::attempt(
        [&called](int a, int b) {
            called = true;
            return a + b;
        },
        2, 3);
    QVERIFY(called);
    QCOMPARE(valueOf(sum), 5);

    const auto thrown = QtPromise::attempt([]() -> int { throw TestError(QStringLiteral("attempt"), 9); });
    QCOMPARE(outcomeOf(thrown), QStringLiteral("TestError:attempt:9"));

    const auto flattened
        = QtPromise::attempt([](const QString& s) { return QPromise<QString>::resolve(s + s); }, QStringLiteral("ab"));
    static_assert(std::is_same_v<std::decay_t<decltype(flattened)>, QPromise<QString>>);
    QCOMPARE(valueOf(flattened), QStringLiteral("abab"));

    const auto nothing = QtPromise::attempt([]() {});
    static_assert(std::is_same_v<std::decay_t<decltype(nothing)>, QPromise<void>>);
    QCOMPARE(outcomeOf(nothing), QStringLiteral("fulfilled"));
}

void TestQtPromise::connectSignals()
{
    Emitter emitter;
    // Without an explicit type the promise takes its value type from the signal: the first
    // argument if there is one, otherwise void.
    const auto value = QtPromise::connect(&emitter, &Emitter::sigValue);
    static_assert(std::is_same_v<std::decay_t<decltype(value)>, QPromise<int>>);
    const auto done = QtPromise::connect(&emitter, &Emitter::sigDone);
    static_assert(std::is_same_v<std::decay_t<decltype(done)>, QPromise<void>>);
    // The third argument names a signal whose emission rejects the promise, with the signal's
    // argument as the reason.
    const auto orError = QtPromise::connect(&emitter, &Emitter::sigValue, &Emitter::sigFailed);
    const auto failing = QtPromise::connect(&emitter, &Emitter::sigDone, &Emitter::sigFailed);

    // The first emission counts. value and orError keep 5 although 6 follows, and orError ignores
    // the later failure because it is already fulfilled. failing is still waiting for sigDone at
    // that point and is therefore rejected with "late".
    emit emitter.sigValue(5, QStringLiteral("x"));
    emit emitter.sigValue(6, QStringLiteral("y"));
    emit emitter.sigFailed(QStringLiteral("late"));
    QCOMPARE(valueOf(value), 5);
    QCOMPARE(valueOf(orError), 5);
    QCOMPARE(outcomeOf(failing), QStringLiteral("QString:late"));
    QVERIFY(done.isPending());
    // Fulfils done, while failing keeps its rejection. With all four promises settled, no
    // connection to the emitter may remain.
    emit emitter.sigDone();
    QCOMPARE(outcomeOf(done), QStringLiteral("fulfilled"));
    QCOMPARE(outcomeOf(failing), QStringLiteral("QString:late"));
    QVERIFY(!emitter.anyConnected());

    auto doomed = std::make_unique<Emitter>();
    const auto orphaned = QtPromise::connect(doomed.get(), &Emitter::sigValue, &Emitter::sigFailed);
    // Destroying the sender before either signal was emitted rejects the promise with a
    // QPromiseContextException instead of leaving it pending forever. A null sender gives the same
    // result straight away.
    doomed.reset();
    QCOMPARE(outcomeOf(orphaned), QStringLiteral("context"));
    QCOMPARE(outcomeOf(QtPromise::connect(static_cast<Emitter*>(nullptr), &Emitter::sigDone)),
             QStringLiteral("context"));
}

void TestQtPromise::continuationsRunAsynchronously()
{
    Pending<int> pending;
    QList<int> order;
    // Continuations on one promise run in the order they were attached. The third is added after
    // the settlement and must still come after these two.
    pending.promise.then([&order](int) { order << 1; });
    pending.promise.then([&order](int) { order << 2; });
    (*pending.resolve)(1);
    QVERIFY(order.isEmpty());

    const QPromise<int> settled = QPromise<int>::resolve(1);
    bool ran = false;
    // Even on a settled promise, then only queues the handler. Code that follows the call can rely
    // on the handler not having run yet.
    const auto after = settled.then([&ran](int) { ran = true; });
    QVERIFY(!ran);
    pending.promise.then([&order](int) { order << 3; });
    bool failRan = false;
    QPromise<int>::reject(QStringLiteral("x")).fail([&failRan]() {
        failRan = true;
        return 0;
    });
    QVERIFY(!failRan);
    QVERIFY(settles(after));
    QVERIFY(ran);
    QTRY_COMPARE(order, (QList<int> { 1, 2, 3 }));
    QTRY_VERIFY(failRan);
}

void TestQtPromise::workerResolutionRunsOnAttachingThread_data()
{
    QTest::addColumn<bool>("useQThread");
    QTest::newRow("std::thread") << false;
    QTest::newRow("QThread") << true;
}

void TestQtPromise::workerResolutionRunsOnAttachingThread()
{
    QFETCH(bool, useQThread);
    Pending<int> pending;
    QThread* ranOn = nullptr;
    // The continuation belongs to the thread that calls then, here the main thread, and not to the
    // one that resolves. A plain pointer is enough for ranOn because only this thread touches it.
    const auto p = pending.promise.then([&ranOn](int v) {
        ranOn = QThread::currentThread();
        return v * 2;
    });
    auto work = [resolve = *pending.resolve]() { resolve(21); };
    if (useQThread) {
        std::unique_ptr<QThread> thread(QThread::create(work));
        thread->start();
        QVERIFY(thread->wait(5000));
    } else {
        std::thread(work).join();
    }
    // The worker has finished, but no events have been processed here since. A handler that had
    // run inside the worker's resolve call would already have set the pointer. Only valueOf runs
    // the loop, and 21 doubled gives 42.
    QVERIFY(ranOn == nullptr);
    QCOMPARE(valueOf(p), 42);
    QCOMPARE(ranOn, QThread::currentThread());
}

void TestQtPromise::continuationRunsInWorkerThatAttachedIt()
{
    Pending<int> pending;
    std::promise<void> attached;
    std::atomic<QThread*> ranOn { nullptr };
    std::unique_ptr<QThread> worker(QThread::create([&]() {
        QEventLoop loop;
        pending.promise.then([&](int) {
            ranOn = QThread::currentThread();
            loop.quit();
        });
        // Signals that the continuation is attached, so the main thread resolves a promise that is
        // already being watched. A resolution that arrives before exec is queued for this thread
        // and handled once the loop runs.
        attached.set_value();
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
    }));
    worker->start();
    attached.get_future().wait();
    (*pending.resolve)(1);
    QVERIFY(worker->wait(5000));
    // QThread::currentThread returns the QThread object that manages the calling thread, so the
    // address must be that of worker.
    QCOMPARE(ranOn.load(), worker.get());
}

void TestQtPromise::continuationOfEndedThreadIsDropped()
{
    Pending<int> pending;
    std::atomic<bool> ran { false };
    // The thread attaches its continuation and ends without ever running an event loop. The later
    // resolution must neither run that handler on another thread nor keep the main thread's
    // continuation from being served.
    std::thread([&]() { pending.promise.then([&ran](int) { ran = true; }); }).join();
    (*pending.resolve)(1);
    bool mainRan = false;
    QVERIFY(settles(pending.promise.then([&mainRan](int) { mainRan = true; })));
    QVERIFY(mainRan);
    QVERIFY(!ran);
}

// Whatever comes after the first settlement is ignored, including an exception leaving the
// executor: "resolve2" followed by "throw" stays fulfilled with 2. A rejection without a reason,
// or with a null exception_ptr, is reported as QPromiseUndefinedException.
void TestQtPromise::firstSettlementWins_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("expected");
    QTest::newRow("resolve, reject") << QStringList { "resolve1", "reject" } << "fulfilled:1";
    QTest::newRow("reject, resolve") << QStringList { "reject", "resolve1" } << "TestError:first:1";
    QTest::newRow("resolve twice") << QStringList { "resolve1", "resolve2" } << "fulfilled:1";
    QTest::newRow("resolve, throw") << QStringList { "resolve2", "throw" } << "fulfilled:2";
    QTest::newRow("reject without reason") << QStringList { "rejectNone", "resolve1" } << "undefined";
    QTest::newRow("reject with null exception_ptr") << QStringList { "rejectNull" } << "undefined";
    QTest::newRow("throw") << QStringList { "throw", "resolve1" } << "QString:thrown";
}

void TestQtPromise::firstSettlementWins()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, expected);
    // The executor runs during construction, so capturing steps by reference is fine and the
    // promise is settled by the next statement without any events being processed.
    const QPromise<int> p([&steps](const QPromiseResolve<int>& resolve, const QPromiseReject<int>& reject) {
        for (const QString& step : steps) {
            if (step == QLatin1String("resolve1"))
                resolve(1);
            else if (step == QLatin1String("resolve2"))
                resolve(2);
            else if (step == QLatin1String("reject"))
                reject(TestError(QStringLiteral("first"), 1));
            else if (step == QLatin1String("rejectNone"))
                reject();
            else if (step == QLatin1String("rejectNull"))
                reject(std::exception_ptr());
            else
                throw QStringLiteral("thrown");
        }
    });
    // Copies are handles to the same promise, so they compare equal and show the same state.
    const QPromise<int> copy = p;
    QVERIFY(copy == p);
    QVERIFY(!copy.isPending());
    QString outcome = outcomeOf(copy);
    if (outcome == QLatin1String("fulfilled"))
        outcome += QLatin1Char(':') + QString::number(valueOf(p));
    QCOMPARE(outcome, expected);
}

void TestQtPromise::concurrentSettlementRunsHandlersOnce()
{
    Pending<int> pending;
    std::atomic<int> calls { 0 };
    int seen = -1;
    // Both handlers raise one counter, so a total of 1 proves that exactly one path was taken,
    // once. They run on this thread, which is why seen needs no atomic while calls is one as a
    // precaution.
    const auto counted = pending.promise
                             .then([&](int v) {
                                 ++calls;
                                 seen = v;
                             })
                             .fail([&]() { ++calls; });
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        // Even threads resolve and odd ones reject, each with its own index. A fulfilled promise
        // must therefore hold an even number from 0 to 6.
        threads.emplace_back([i, resolve = *pending.resolve, reject = *pending.reject]() {
            if (i % 2)
                reject(i);
            else
                resolve(i);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    QVERIFY(settles(counted));
    // One more round of events after the settlement brings out a second delivery if one had been
    // queued.
    QCoreApplication::processEvents();
    QCOMPARE(calls.load(), 1);
    QVERIFY(pending.promise.isRejected() || (seen >= 0 && seen % 2 == 0));
}

void TestQtPromise::waitAndState()
{
    Pending<int> pending;
    QVERIFY(pending.promise.isPending());
    QVERIFY(!pending.promise.isFulfilled());
    QVERIFY(!pending.promise.isRejected());

    // Only the worker's resolve should end the wait; the timer bounds a fault.
    QObject guard;
    // Tied to guard, so the timer is cancelled when the test ends before the five seconds are
    // over.
    QTimer::singleShot(5000, &guard, []() {});
    QElapsedTimer clock;
    clock.start();
    std::thread worker([resolve = *pending.resolve]() {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        resolve(3);
    });
    const QPromise<int> waited = pending.promise.wait();
    worker.join();
    // The limit lies below the timer's 5000 ms, so a wait that was woken only by the timer fails
    // here. The worker needs about 20 ms.
    QVERIFY(clock.elapsed() < 4000);
    QVERIFY(waited == pending.promise);
    QVERIFY(waited.isFulfilled());
    QVERIFY(!waited.isPending());

    Pending<void> byTimer;
    QTimer::singleShot(5, [reject = *byTimer.reject]() { reject(QStringLiteral("t")); });
    // The rejection comes from a timer of the waiting thread itself, so wait has to process events
    // while it waits. It returns normally for a rejected promise and does not throw the reason.
    QVERIFY(byTimer.promise.wait().isRejected());
    QVERIFY(QPromise<void>::resolve().wait().isFulfilled());
}

void TestQtPromise::staticAndFreeResolve()
{
    const auto text = QtPromise::resolve(QStringLiteral("a"));
    static_assert(std::is_same_v<std::decay_t<decltype(text)>, QPromise<QString>>);
    QCOMPARE(valueOf(text), QStringLiteral("a"));
    // Resolving with a promise hands back the same promise and does not wrap it in a second one.
    QVERIFY(QtPromise::resolve(text) == text);
    static_assert(std::is_same_v<decltype(QtPromise::resolve()), QPromise<void>>);
    QCOMPARE(outcomeOf(QtPromise::resolve()), QStringLiteral("fulfilled"));
    QCOMPARE(outcomeOf(QPromise<void>::reject(TestError(QStringLiteral("v"), 4))), QStringLiteral("TestError:v:4"));

    // A chain stays alive while its source can still settle, without handles.
    std::optional<QPromiseResolve<int>> stash;
    bool ran = false;
    QPromise<int>([&stash](const QPromiseResolve<int>& resolve) { stash.emplace(resolve); }).then([&ran](int) {
        ran = true;
    });
    (*stash)(1);
    QTRY_VERIFY(ran);
}

void TestQtPromise::guardedContinuationWhileContextLives_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("sourceRejects");
    QTest::addColumn<bool>("ran");
    QTest::addColumn<QString>("expected");
    // The numbers tell which handler ran: 3 doubled gives 6, error code 1 plus 100 gives 101, and
    // a plain 3 means that the value passed by without a handler.
    QTest::newRow("then, fulfilled") << "then" << false << true << "fulfilled:6";
    QTest::newRow("then, rejection passes on") << "then" << true << false << "TestError:src:1";
    QTest::newRow("then with rejection handler, fulfilled") << "thenBoth" << false << true << "fulfilled:6";
    QTest::newRow("then with rejection handler, rejected") << "thenBoth" << true << true << "fulfilled:101";
    QTest::newRow("fail, rejected") << "fail" << true << true << "fulfilled:101";
    QTest::newRow("fail, value passes on") << "fail" << false << false << "fulfilled:3";
}

void TestQtPromise::guardedContinuationWhileContextLives()
{
    QFETCH(QString, form);
    QFETCH(bool, sourceRejects);
    QFETCH(bool, ran);
    QFETCH(QString, expected);
    Context context;
    Pending<int> pending;
    bool seen = false;
    // Records more than the call: seen becomes true only if the handler runs on the thread the
    // context lives in.
    auto onValue = [&seen, &context](int v) {
        seen = QThread::currentThread() == context.thread();
        return v * 2;
    };
    auto onError = [&seen](const TestError& e) {
        seen = true;
        return e.code() + 100;
    };
    QPromise<int> p = pending.promise;
    if (form == QLatin1String("then"))
        p = pending.promise.then(&context, onValue);
    else if (form == QLatin1String("thenBoth"))
        p = pending.promise.then(&context, onValue, onError);
    else
        p = pending.promise.fail(&context, onError);
    // While the source is pending, the guard is held through a connection to the context's
    // destroyed() signal. The connection must be gone again at the end, whether the handler ran or
    // was passed over.
    QVERIFY(context.watched());
    if (sourceRejects)
        (*pending.reject)(TestError(QStringLiteral("src"), 1));
    else
        (*pending.resolve)(3);
    QString outcome = outcomeOf(p);
    if (outcome == QLatin1String("fulfilled"))
        outcome += QLatin1Char(':') + QString::number(valueOf(p));
    QCOMPARE(outcome, expected);
    QCOMPARE(seen, ran);
    // Once the handler ran, a long-lived context keeps no connection for it.
    QVERIFY(!context.watched());

    // A returned promise is followed, as with the plain forms.
    const auto flattened = QPromise<int>::resolve(4).then(
        &context, [](int v) { return QPromise<QString>::resolve(QString::number(v)); });
    static_assert(std::is_same_v<std::decay_t<decltype(flattened)>, QPromise<QString>>);
    QCOMPARE(valueOf(flattened), QStringLiteral("4"));
}

// The two loops give nine rows, three forms by three moments. In every one of them the handler
// must stay silent and the result must be rejected with QPromiseContextException.
void TestQtPromise::guardedContinuationDroppedWithContext_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("when"); // "beforeSettle", "beforeRun" or "null"
    for (const char* form : { "then", "thenBoth", "fail" }) {
        for (const char* when : { "beforeSettle", "beforeRun", "null" })
            QTest::addRow("%s, %s", form, when) << QString::fromLatin1(form) << QString::fromLatin1(when);
    }
}

void TestQtPromise::guardedContinuationDroppedWithContext()
{
    QFETCH(QString, form);
    QFETCH(QString, when);
    auto context = std::make_unique<Context>();
    Pending<int> pending;
    // The source settles the way that would call the handler if the context were alive: a
    // rejection for fail, a value for the other two. Otherwise a silent handler would prove
    // nothing.
    const bool rejects = form == QLatin1String("fail");
    auto settleSource = [&]() {
        if (rejects)
            (*pending.reject)(TestError(QStringLiteral("src"), 1));
        else
            (*pending.resolve)(3);
    };
    bool ran = false;
    auto onValue = [&ran](int v) {
        ran = true;
        return v;
    };
    auto onError = [&ran]() {
        ran = true;
        return 0;
    };
    const QObject* target = when == QLatin1String("null") ? nullptr : context.get();
    // Here the source is settled before the continuation is attached, so the handler is already
    // queued when the context is destroyed. It has to be stopped at delivery.
    if (when == QLatin1String("beforeRun"))
        settleSource();
    QPromise<int> p = pending.promise;
    if (form == QLatin1String("then"))
        p = pending.promise.then(target, onValue);
    else if (form == QLatin1String("thenBoth"))
        p = pending.promise.then(target, onValue, onError);
    else
        p = pending.promise.fail(target, onError);
    context.reset();
    if (when != QLatin1String("beforeRun")) {
        // The result does not wait for a source that may never settle.
        QVERIFY(p.isRejected());
        // The result is rejected directly by the loss of the context, with no events processed and
        // the source still open. Settling the source afterwards must not wake the handler.
        QVERIFY(pending.promise.isPending());
        settleSource();
    }
    QCOMPARE(outcomeOf(p), QStringLiteral("context"));
    // This continuation is attached last and so is served after anything queued earlier on the
    // same promise. Once it has settled, a guarded handler that was not dropped would have run.
    QVERIFY(settles(pending.promise.then([]() {}, []() {})));
    QCoreApplication::processEvents();
    QVERIFY(!ran);
}

void TestQtPromise::guardedChainStopsMidWay_data()
{
    QTest::addColumn<bool>("whileInnerPending");
    QTest::newRow("handler deletes the context") << false;
    QTest::newRow("context goes while the handler's promise is pending") << true;
}

void TestQtPromise::guardedChainStopsMidWay()
{
    QFETCH(bool, whileInnerPending);
    auto context = std::make_unique<Context>();
    Pending<int> inner;
    QStringList ran;
    // The handler either returns a promise that stays pending or deletes its own context while it
    // is running. In the second case its result is still used: 1 plus 1 gives 2.
    const QPromise<int> first = QPromise<int>::resolve(1).then(context.get(), [&](int v) {
        ran << QStringLiteral("first");
        if (whileInnerPending)
            return inner.promise;
        context.reset();
        return QPromise<int>::resolve(v + 1);
    });
    // Guarded by the same context, so it must not run in either row, although first itself ends
    // with a value.
    const QPromise<int> second = first.then(context.get(), [&](int v) {
        ran << QStringLiteral("second");
        return v + 1;
    });
    // Has no context of its own. It stays silent because second is rejected, and it passes on the
    // same context exception.
    const QPromise<int> third = second.then([&](int v) {
        ran << QStringLiteral("third");
        return v;
    });
    QTRY_COMPARE(ran, QStringList { QStringLiteral("first") });
    if (whileInnerPending) {
        QVERIFY(first.isPending());
        context.reset();
        // second is rejected as soon as the context is gone, although first is still waiting for
        // the inner promise.
        QVERIFY(second.isRejected());
        (*inner.resolve)(5);
        // The handler that ran is followed to its end; only later links drop.
        QCOMPARE(valueOf(first), 5);
    } else {
        QVERIFY(!context);
        QCOMPARE(valueOf(first), 2);
    }
    QCOMPARE(outcomeOf(third), QStringLiteral("context"));
    QCOMPARE(outcomeOf(second), QStringLiteral("context"));
    QCOMPARE(ran, QStringList { QStringLiteral("first") });
}

void TestQtPromise::guardedContinuationOfWorkerResolution_data()
{
    QTest::addColumn<bool>("contextLives");
    QTest::newRow("context lives") << true;
    QTest::newRow("context deleted before the worker resolves") << false;
}

void TestQtPromise::guardedContinuationOfWorkerResolution()
{
    QFETCH(bool, contextLives);
    auto context = std::make_unique<Context>();
    Pending<int> pending;
    QThread* ranOn = nullptr;
    // Attached on the main thread while the source is pending. The worker then resolves with 41,
    // and the handler has to run here and give 42, or not at all if the context was destroyed
    // first.
    const QPromise<int> p = pending.promise.then(context.get(), [&ranOn](int v) {
        ranOn = QThread::currentThread();
        return v + 1;
    });
    if (!contextLives)
        context.reset();
    std::thread([resolve = *pending.resolve]() { resolve(41); }).join();
    if (contextLives) {
        QCOMPARE(valueOf(p), 42);
        QCOMPARE(ranOn, QThread::currentThread());
        QVERIFY(!context->watched());
    } else {
        QCOMPARE(outcomeOf(p), QStringLiteral("context"));
        QVERIFY(settles(pending.promise));
        QCoreApplication::processEvents();
        QVERIFY(ranOn == nullptr);
    }
}

namespace {

// Each value selects one chain in chainFor and is passed as an int through the data table.
enum LogCase
{
    ThrowStd,
    ThrowDouble,
    ThrowError,
    ThrowText,
    RejectedAtEnd,
    FailNotMatching,
    FinallyThrows,
    TimedOut,
    HandledLater,
    HandledByRejectionHandler,
    ContextDropped,
    Waited
};

// A chain whose only handle is returned; every earlier link is unreachable.
QPromise<int> chainFor(int kind)
{
    // Adds two links without a rejection handler. A rejection at the start travels through both,
    // and the log must still show it once, for the end of the chain, and not once per link.
    auto longChain
        = [](QPromise<int> p) { return p.then([](int v) { return v + 1; }).then([](int v) { return v * 2; }); };
    auto throwing = [](int kind) {
        return QPromise<int>::resolve(1).then([kind](int) -> int {
            switch (kind) {
            case ThrowStd:
                throw std::runtime_error("boom");
            case ThrowDouble:
                throw 3.5;
            case ThrowError:
                throw TestError(QStringLiteral("bad"), 5);
            default:
                throw QStringLiteral("text");
            }
        });
    };
    switch (kind) {
    case ThrowStd:
    case ThrowDouble:
    case ThrowError:
    case ThrowText:
        return longChain(throwing(kind));
    case RejectedAtEnd:
        return longChain(QPromise<int>::reject(42));
    case FailNotMatching:
        return QPromise<int>::reject(TestError(QStringLiteral("bad"), 5)).fail([](const QString&) { return 0; });
    case FinallyThrows:
        return QPromise<int>::resolve(1).finally([]() { throw std::runtime_error("finally"); });
    case TimedOut:
        // The executor never calls resolve, so the 1 ms limit is the only thing that can settle
        // the chain.
        return QPromise<int>([](const QPromiseResolve<int>&) {}).timeout(1);
    case HandledLater:
        return longChain(throwing(ThrowStd)).fail([](const std::exception&) { return -1; });
    case HandledByRejectionHandler:
        return longChain(QPromise<int>::reject(42)).then([](int v) { return v; }, [](int e) { return e; });
    case ContextDropped: {
        // The context is destroyed when this block is left, after the returned handle has been
        // made. The chain is then rejected for its lost context, which the table expects to
        // produce no log line.
        auto context = std::make_unique<QObject>();
        const QPromise<int> dropped = longChain(QPromise<int>::resolve(1).then(context.get(), [](int v) { return v; }));
        return dropped;
    }
    default: {
        // The rejection has no handler, but the caller has waited for the promise and can read its
        // state. The table expects this to count as handled.
        const QPromise<int> waited = QPromise<int>::reject(7);
        waited.wait();
        return waited;
    }
    }
}

} // namespace

void TestQtPromise::unhandledRejectionIsLoggedOnce_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("expected");
    // After the prefix, a standard exception is described by its type and its what() text, and a
    // QString by its type and content. Other types such as double, int or TestError appear with
    // their type name only.
    const QString prefix = QStringLiteral("QtPromise: unhandled rejection: ");
    QTest::newRow("std exception thrown in then")
        << int(ThrowStd) << QStringList { prefix + "std::runtime_error: boom" };
    QTest::newRow("unknown type thrown in then") << int(ThrowDouble) << QStringList { prefix + "double" };
    QTest::newRow("class thrown in then")
        << int(ThrowError) << QStringList { prefix + "(anonymous namespace)::TestError" };
    QTest::newRow("QString thrown in then") << int(ThrowText) << QStringList { prefix + "QString: text" };
    QTest::newRow("rejection reaches the end") << int(RejectedAtEnd) << QStringList { prefix + "int" };
    QTest::newRow("fail that does not catch")
        << int(FailNotMatching) << QStringList { prefix + "(anonymous namespace)::TestError" };
    QTest::newRow("finally throws") << int(FinallyThrows) << QStringList { prefix + "std::runtime_error: finally" };
    QTest::newRow("time-out") << int(TimedOut)
                              << QStringList { prefix + "QtPromise::QPromiseTimeoutException: promise timed out" };
    QTest::newRow("handled by a later fail") << int(HandledLater) << QStringList();
    QTest::newRow("handled by a rejection handler") << int(HandledByRejectionHandler) << QStringList();
    QTest::newRow("dropped with its context") << int(ContextDropped) << QStringList();
    QTest::newRow("waited for") << int(Waited) << QStringList();
}

void TestQtPromise::unhandledRejectionIsLoggedOnce()
{
    QFETCH(int, kind);
    QFETCH(QStringList, expected);
    QCoreApplication::processEvents(); // what earlier tests left queued
    PromiseLog log;
    {
        // The inner block decides when the last handle goes away. While end exists the log must
        // stay empty, even though the promise is already rejected, and the line may appear only
        // after the closing brace.
        const QPromise<int> end = chainFor(kind);
        QTRY_VERIFY(!end.isPending());
        QVERIFY(log.lines().isEmpty()); // a handle can still attach a handler
    }
    QCoreApplication::processEvents();
    QCOMPARE(log.lines(), expected);
}

void TestQtPromise::exceptionEscapingAJobIsLogged()
{
    // Drains what earlier tests left queued, so that a late line of theirs does not end up in this
    // log.
    QCoreApplication::processEvents();
    PromiseLog log;
    Fragile value;
    // The promise must take its copy before the flag is set, since otherwise the exception would
    // be thrown here in the test. The stored copy shares the flag and is armed along with value.
    const QPromise<Fragile> source = QPromise<Fragile>::resolve(value);
    *value.armed = true;
    // Passing the value on copies it: the throw has no promise to reject.
    source.finally([]() {});
    // The copy fails while the continuation runs from the event loop, so the line shows up only
    // after events have been processed, which this macro does while it waits.
    QTRY_COMPARE(
        log.lines(),
        QStringList { QStringLiteral("QtPromise: exception escaped a continuation: std::runtime_error: copy failed") });
}

void TestQtPromise::reasonDescriberGoesFirst()
{
    // An empty string means that the describer does not know the reason. describeReason then falls
    // back to its built-in text, as the std::runtime_error check below shows.
    const QPromiseReasonDescriber describer = [](const std::exception_ptr& reason) {
        try {
            std::rethrow_exception(reason);
        } catch (const TestError& e) {
            return QStringLiteral("TestError %1 (%2)").arg(e.text()).arg(e.code());
        } catch (...) {
            return QString();
        }
    };
    // The setting applies to the whole library and not to one promise, and the call returns the
    // describer that was active before. It has to be put back, or the log texts seen by other
    // tests would change.
    const QPromiseReasonDescriber previous = setReasonDescriber(describer);
    const auto error = std::make_exception_ptr(TestError(QStringLiteral("x"), 3));
    QCOMPARE(describeReason(error), QStringLiteral("TestError x (3)"));
    QCOMPARE(describeReason(std::make_exception_ptr(std::runtime_error("r"))), QStringLiteral("std::runtime_error: r"));
    {
        PromiseLog log;
        {
            // The only handle is a temporary that dies at the end of this statement. The log is
            // compared without processing events, so the line must be written when the handle is
            // released.
            QPromise<int>::reject(TestError(QStringLiteral("y"), 4));
        }
        QCOMPARE(log.lines(), QStringList { QStringLiteral("QtPromise: unhandled rejection: TestError y (4)") });
    }
    // Restoring returns the describer that was in use, and the same error is then described by its
    // type name alone again.
    QVERIFY(setReasonDescriber(previous) == describer);
    QCOMPARE(describeReason(error), QStringLiteral("(anonymous namespace)::TestError"));
}

// Emitter, Context and the test class carry Q_OBJECT inside a source file, so their moc output has
// to be included after the definitions, as the next line does. Without it their meta-objects would
// be missing when linking.
CV_TEST_GUILESS_MAIN(TestQtPromise)
#include "tst_qtpromise.moc"
