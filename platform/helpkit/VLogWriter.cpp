#include "VLogWriter.h"

#include "VInstanceOwner.h"
#include "VLogRedactor.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutexLocker>

#include <cstdio>

namespace {
const QString kLogFolder = QStringLiteral("log");
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz");

// A message raised while a line is being written (for example by Qt itself)
// must not come back into the writer: it goes to stderr only.
thread_local bool t_insideHandler = false;

void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    Q_UNUSED(context)
    if (t_insideHandler) {
        std::fprintf(stderr, "%s\n", VLogRedactor::redact(message).toLocal8Bit().constData());
        return;
    }
    t_insideHandler = true;
    VLogWriter::getInstance().write(type, message);
    t_insideHandler = false;
}

QString oneLine(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\\n"));
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    text.remove(QLatin1Char('\r'));
    return text;
}
}

VLogWriter& VLogWriter::getInstance()
{
    // Process infrastructure: it must log the teardown of everything else.
    return VInstanceOwner::processInstance<VLogWriter>();
}

VLogWriter::VLogWriter() = default;

VLogWriter::~VLogWriter()
{
    stop();
}

void VLogWriter::start(bool writeFile, bool echoConsole)
{
    QMutexLocker lock(&m_mutex);
    m_toFile = writeFile;
    m_echo = echoConsole;
    m_logDir = QDir::current().absoluteFilePath(kLogFolder);
    closeFile();
    if (!m_running) {
        m_previousHandler = qInstallMessageHandler(messageHandler);
        m_running = true;
    }
}

void VLogWriter::stop()
{
    QMutexLocker lock(&m_mutex);
    closeFile();
    if (!m_running)
        return;
    qInstallMessageHandler(m_previousHandler);
    m_previousHandler = nullptr;
    m_running = false;
    m_toFile = false;
    m_echo = false;
}

bool VLogWriter::isRunning() const
{
    QMutexLocker lock(&m_mutex);
    return m_running;
}

void VLogWriter::write(QtMsgType type, const QString& text)
{
    const QString clean = oneLine(VLogRedactor::redact(text));
    QDate day;
    const DayHook hook = writeLine(type, clean, &day);
    if (hook)
        hook(day);
}

VLogWriter::DayHook VLogWriter::writeLine(QtMsgType type, const QString& clean, QDate* newDay)
{
    QMutexLocker lock(&m_mutex);
    if (!m_running)
        return nullptr;
    const QDateTime time = now();
    const QString line = QStringLiteral("%1 [%2] %3")
                             .arg(time.toString(kTimeFormat), QString(QLatin1Char(levelLetter(type))), clean);
    DayHook hook = nullptr;
    if (m_toFile) {
        if (ensureFileFor(time.date())) {
            hook = m_dayHook;
            *newDay = time.date();
        }
        writeToFile(line);
    }
    if (m_echo) {
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
        std::fflush(stderr);
    }
    if (m_keepLast)
        remember(line);
    return hook;
}

void VLogWriter::setKeepLastLines(bool on)
{
    QMutexLocker lock(&m_mutex);
    m_keepLast = on;
    if (!on)
        m_lastLines.clear();
}

QStringList VLogWriter::lastLines() const
{
    QMutexLocker lock(&m_mutex);
    return m_lastLines;
}

void VLogWriter::setClock(Clock clock)
{
    QMutexLocker lock(&m_mutex);
    m_clock = std::move(clock);
}

void VLogWriter::setDayHook(DayHook hook)
{
    QMutexLocker lock(&m_mutex);
    m_dayHook = hook;
}

QString VLogWriter::fileNameForDate(const QDate& date)
{
    return QStringLiteral("log_%1.txt").arg(date.toString(QStringLiteral("yyyy-MM-dd")));
}

char VLogWriter::levelLetter(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return 'D';
    case QtInfoMsg:
        return 'I';
    case QtWarningMsg:
        return 'W';
    case QtCriticalMsg:
        return 'C';
    case QtFatalMsg:
        return 'F';
    }
    return 'D';
}

QDateTime VLogWriter::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

bool VLogWriter::ensureFileFor(const QDate& date)
{
    // One attempt per day: a folder that cannot be written is not retried for every line.
    if (date == m_fileDate)
        return false;
    closeFile();
    m_fileDate = date;
    QDir().mkpath(m_logDir);
    auto file = std::make_unique<QFile>(QDir(m_logDir).filePath(fileNameForDate(date)));
    if (file->open(QIODevice::WriteOnly | QIODevice::Append))
        m_file = std::move(file);
    return true;
}

void VLogWriter::writeToFile(const QString& line)
{
    if (!m_file)
        return;
    m_file->write(line.toUtf8());
    m_file->write("\n", 1);
    m_file->flush();
}

void VLogWriter::closeFile()
{
    if (m_file) {
        m_file->flush();
        m_file->close();
        m_file.reset();
    }
    m_fileDate = QDate();
}

void VLogWriter::remember(const QString& line)
{
    m_lastLines.append(line);
    while (m_lastLines.size() > kLastLineCount)
        m_lastLines.removeFirst();
}
