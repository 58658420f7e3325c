/*
 * Builds the text of a notice from a template and its parameters, and words its age. Every fill
 * runs through filledTemplate, which keeps one origin flag per character beside the text. Plain
 * callers take the text alone, while markup() uses the flags to escape just what came from
 * parameters. Code that changes Filled must keep both members the same length, because markup()
 * indexes the flags by text position.
 */
#include "VNoticeText.h"

#include "UrlCodec.h"
#include "VMessageMgr.h"

#include <QDateTime>

#include <utility>

namespace VNoticeText {

namespace {
// Only the first marker kind found is replaced, at all its places: "#1# #2#" becomes "Cv #2#". The
// order of the table is therefore the priority.
void replaceBrandMarker(QString& text)
{
    static const char* const kMarkers[][2] = { { "#1#", "Cv" }, { "#2#", "晶豆" }, { "#3#", "Corvane秀" } };
    for (const auto& marker : kMarkers) {
        const QString key = QLatin1String(marker[0]);
        if (text.contains(key)) {
            text.replace(key, QString::fromUtf8(marker[1]));
            break;
        }
    }
}

QString parameterValue(const QString& param)
{
    return param.contains(QLatin1Char('%')) ? urlDecode(param) : param;
}

// Each slot in turn, left to right, as QString::replace does it; every
// character marked with where it came from.
Filled filledTemplate(QString text, const QStringList& params)
{
    replaceBrandMarker(text);
    Filled result = Filled::templateText(text);
    for (int i = 0; i < params.size(); ++i) {
        const QString slot = QStringLiteral("{%1}").arg(i + 1);
        const QString value = parameterValue(params.at(i));
        // Each pass builds a new text, so an inserted value is not searched again for the same
        // slot. Later passes do see it: with the parameters "{2}" and "x", the template "{1}" ends
        // as "x", flagged as parameter text.
        Filled next;
        int from = 0;
        int at = 0;
        while ((at = result.text.indexOf(slot, from)) >= 0) {
            next.text += result.text.mid(from, at - from);
            next.fromParameter += result.fromParameter.mid(from, at - from);
            next.text += value;
            next.fromParameter += QVector<bool>(value.size(), true);
            from = at + slot.size();
        }
        // Without a match `from` is still 0, so this copies the whole text and a surplus parameter
        // changes nothing. A slot without a parameter stays in the text as written.
        next.text += result.text.mid(from);
        next.fromParameter += result.fromParameter.mid(from);
        result = next;
    }
    return result;
}
} // namespace

QString fill(QString text, const QStringList& params, Params mode)
{
    const Filled filledText = filledTemplate(std::move(text), params);
    return mode == Params::Escaped ? filledText.markup() : filledText.text;
}

QString text(const QString& msgId, const QStringList& params, Params mode)
{
    return fill(VMessageMgr::getInstance()->getMessageInfoById(msgId).content, params, mode);
}

Filled Filled::templateText(const QString& text)
{
    return Filled { text, QVector<bool>(text.size(), false) };
}

// `at` must be at least 1, since at - 1 characters are kept. With at = 10, a text of 9 stays
// whole, and one of 10 becomes 9 characters plus the dots, 12 in all.
void Filled::cut(int at)
{
    if (text.size() < at)
        return;
    text = text.left(at - 1) + QStringLiteral("...");
    fromParameter.resize(at - 1);
    // The three dots count as template text, which keeps the flags as long as the text.
    fromParameter.append(QVector<bool>(3, false));
}

QString Filled::markup() const
{
    QString out;
    int start = 0;
    // Works in runs of equal origin, not single characters. For the template "<b>{1}</b>" and the
    // parameter "a<b" the runs are "<b>", "a<b" and "</b>", and only the middle one is escaped, to
    // "a&lt;b".
    while (start < text.size()) {
        const bool param = fromParameter.at(start);
        int end = start;
        while (end < text.size() && fromParameter.at(end) == param)
            ++end;
        const QString run = text.mid(start, end - start);
        out += param ? run.toHtmlEscaped() : run;
        start = end;
    }
    return out;
}

Filled filled(const QString& msgId, const QStringList& params)
{
    return filledTemplate(VMessageMgr::getInstance()->getMessageInfoById(msgId).content, params);
}

QString relativeTime(qint64 createTimeMs, qint64 nowMs)
{
    if (nowMs < 0)
        nowMs = QDateTime::currentMSecsSinceEpoch();
    // Integer division rounds down at each step: 7199 s gives 119 minutes and so 1 hour. A
    // creation time ahead of now gives a negative s and falls into the first case.
    const qint64 s = (nowMs - createTimeMs) / 1000;
    if (s < 60)
        return QStringLiteral("刚刚");
    if (s < 3600)
        return QString::number(s / 60) + QStringLiteral("分钟前");
    if (s < 86400)
        return QString::number(s / 3600) + QStringLiteral("小时前");
    // 518400 s is six days, so the day wording runs from 1 to 5 and the date takes over from the
    // sixth full day.
    if (s < 518400)
        return QString::number(s / 86400) + QStringLiteral("天前");
    return QDateTime::fromMSecsSinceEpoch(createTimeMs).toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace VNoticeText
