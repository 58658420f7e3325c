#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Starts a program detached. A secret never goes on the command line: it
// reaches the child's standard input as one line.
class VRestartGuard
{
public:
    // False when the program did not start.
    bool start(const QString& program, const QStringList& arguments, const QByteArray& secret);
};
