#pragma once

#include <QObject>

// The plain self test: a data-driven check of the test framework itself.
class VTestPlain : public QObject
{
    Q_OBJECT
private slots:
    void testfunction_data();
    void testfunction();
};
