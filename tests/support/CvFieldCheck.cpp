/*
 * Installs a hook in VProtoBufMessage before main() runs, so that linking this code is enough to
 * turn the check on. A reported problem is dropped while an allowance lives, moved to the
 * application's thread if it came from another one, and then fails the running test once.
 */
#include "CvFieldCheck.h"

#include "VProtoBufMessage.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QString>
#include <QTest>
#include <QThread>

#include <atomic>

namespace {

std::atomic<int> allowances { 0 };

// One failure per field and test function (with its data row).
bool firstInThisTest(const QString& what)
{
    static QMutex mutex;
    static QSet<QString> failed;
    const QString key = QLatin1String(QTest::currentTestFunction()) + QLatin1Char('/')
        + QLatin1String(QTest::currentDataTag()) + QLatin1Char('/') + what;
    QMutexLocker locker(&mutex);
    if (failed.contains(key))
        return false;
    failed.insert(key);
    return true;
}

void failTest(const QString& what)
{
    if (firstInThisTest(what))
        QTest::qFail(qPrintable(QStringLiteral("field the schemas do not define: ") + what), __FILE__, __LINE__);
}

void failOnFieldProblem(const QString& field, const char* operation, const char* problem)
{
    // Allowances are counted, so they can nest: with two alive, the end of one leaves 1 and
    // problems still pass. The count is read at the access itself, before a report is queued, so
    // an allowance that ends later still covers it.
    if (allowances.load() > 0)
        return;
    const QString what = QStringLiteral("%1 %2 %3").arg(QLatin1String(operation), field, QLatin1String(problem));
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) {
        // A server thread's access fails the test on the test's own thread.
        QMetaObject::invokeMethod(
            app, [what] { failTest(what); }, Qt::QueuedConnection);
        return;
    }
    failTest(what);
}

void installFieldCheck()
{
    VProtoBufMessage::setFieldProblemHook(&failOnFieldProblem);
}
Q_CONSTRUCTOR_FUNCTION(installFieldCheck)

} // namespace

CvFieldProblemsAllowed::CvFieldProblemsAllowed()
{
    ++allowances;
}

CvFieldProblemsAllowed::~CvFieldProblemsAllowed()
{
    --allowances;
}
