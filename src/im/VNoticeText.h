#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The two rules every notice of the message centre is shown by: its text
// from a template code and parameters, and the relative time of its creation.
namespace VNoticeText {

// How parameters go into the template: as they are, or HTML-escaped for a
// rich-text target (the template itself stays markup).
enum class Params
{
    Plain,
    Escaped
};

// Brand markers ("#1#", else "#2#", else "#3#") and the slots "{n}" of the text.
QString fill(QString text, const QStringList& params, Params mode = Params::Plain);

// The template content of msgId, filled.
QString text(const QString& msgId, const QStringList& params, Params mode = Params::Plain);

// A filled text that knows which characters came from a parameter, so that
// it can be cut by the characters it shows and still escape only those.
struct Filled
{
    QString text; // as the template and the parameters give it
    QVector<bool> fromParameter; // one flag per character of text

    static Filled templateText(const QString& text);
    // At `at` or more characters: the first at - 1 followed by "...".
    void cut(int at);
    // The template's characters as they are (markup), a parameter's escaped.
    QString markup() const;
};

// As text(), each character marked with where it came from.
Filled filled(const QString& msgId, const QStringList& params);

// "刚刚", "n分钟前", "n小时前", "n天前" or the local date, from the creation time
// in ms to now (ms, defaults to the current time).
QString relativeTime(qint64 createTimeMs, qint64 nowMs = -1);

} // namespace VNoticeText
