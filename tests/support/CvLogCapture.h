/*
 * Swaps in a Qt message handler that appends each message to a static list, and puts the former
 * handler back on destruction. The list and its mutex are shared by all instances, so constructing
 * a second capture empties what the first gathered.
 */
#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <algorithm>

// Collects every qDebug/qInfo/qWarning line while it lives.
class CvLogCapture
{
public:
    CvLogCapture()
    {
        QMutexLocker locker(&mutex());
        lines().clear();
        m_previous = qInstallMessageHandler(&CvLogCapture::handler);
    }

    // Reinstalls the handler found at construction, so nested captures must end in reverse order
    // of creation.
    ~CvLogCapture() { qInstallMessageHandler(m_previous); }

    CvLogCapture(const CvLogCapture&) = delete;
    CvLogCapture& operator=(const CvLogCapture&) = delete;

    QStringList takeLines()
    {
        // Copy and clear happen under one lock, so a line logged meanwhile by another thread is
        // neither lost nor taken twice.
        QMutexLocker locker(&mutex());
        QStringList taken = lines();
        lines().clear();
        return taken;
    }

    // The lines taken, without those that begin with one of prefixes (the
    // lines of other layers).
    QStringList takeLinesWithout(const QStringList& prefixes)
    {
        // Lines filtered out here are gone from the shared list too.
        QStringList kept;
        for (const QString& line : takeLines()) {
            if (std::none_of(prefixes.cbegin(), prefixes.cend(),
                             [&line](const QString& prefix) { return line.startsWith(prefix); }))
                kept << line;
        }
        return kept;
    }

    int count() const
    {
        QMutexLocker locker(&mutex());
        return lines().size();
    }

    QString joined() const
    {
        QMutexLocker locker(&mutex());
        return lines().join(QLatin1Char('\n'));
    }

private:
    static void handler(QtMsgType, const QMessageLogContext&, const QString& text)
    {
        QMutexLocker locker(&mutex());
        lines().append(text);
    }

    static QMutex& mutex()
    {
        static QMutex instance;
        return instance;
    }

    static QStringList& lines()
    {
        static QStringList instance;
        return instance;
    }

    QtMessageHandler m_previous = nullptr;
};
