#pragma once

// For test programs that keep one login and window across their functions:
// which function runs.

#include <QByteArray>
#include <QTest>

#include <algorithm>
#include <initializer_list>

// True when the test function now running (also in init() and cleanup()) is
// one of names.
inline bool runningOneOf(std::initializer_list<const char*> names)
{
    const QByteArray running(QTest::currentTestFunction());
    return std::any_of(names.begin(), names.end(), [&running](const char* name) { return running == name; });
}
