#include "VTestPlain.h"

#include <QTest>

void VTestPlain::testfunction_data()
{
    QTest::addColumn<QString>("string");
    QTest::addColumn<QString>("result");
    QTest::newRow("all lower") << QStringLiteral("hello") << QStringLiteral("HELLO");
    QTest::newRow("mixed") << QStringLiteral("Hello") << QStringLiteral("HELLO");
    QTest::newRow("all upper") << QStringLiteral("HELLO") << QStringLiteral("HELLO");
}

void VTestPlain::testfunction()
{
    QFETCH(QString, string);
    QFETCH(QString, result);
    // Reported under the self test's own source name.
    if (!QTest::qCompare(string.toUpper(), result, "string.toUpper()", "result", "test/vtestplain", __LINE__))
        return;
}
