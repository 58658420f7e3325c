#include "VNoticeText.h"

#include "UrlCodec.h"
#include "VMessageMgr.h"

#include <QDateTime>

namespace VNoticeText {

QString fill(QString text, const QStringList& params, Params mode)
{
    static const char* const kMarkers[][2] = { { "#1#", "Cv" }, { "#2#", "晶豆" }, { "#3#", "Corvane秀" } };
    for (const auto& marker : kMarkers) {
        const QString key = QLatin1String(marker[0]);
        if (text.contains(key)) {
            text.replace(key, QString::fromUtf8(marker[1]));
            break;
        }
    }
    for (int i = 0; i < params.size(); ++i) {
        QString value = params.at(i);
        if (value.contains(QLatin1Char('%')))
            value = urlDecode(value);
        if (mode == Params::Escaped)
            value = value.toHtmlEscaped();
        text.replace(QStringLiteral("{%1}").arg(i + 1), value);
    }
    return text;
}

QString text(const QString& msgId, const QStringList& params, Params mode)
{
    return fill(VMessageMgr::getInstance()->getMessageInfoById(msgId).content, params, mode);
}

QString relativeTime(qint64 createTimeMs, qint64 nowMs)
{
    if (nowMs < 0)
        nowMs = QDateTime::currentMSecsSinceEpoch();
    const qint64 s = (nowMs - createTimeMs) / 1000;
    if (s < 60)
        return QStringLiteral("刚刚");
    if (s < 3600)
        return QString::number(s / 60) + QStringLiteral("分钟前");
    if (s < 86400)
        return QString::number(s / 3600) + QStringLiteral("小时前");
    if (s < 518400)
        return QString::number(s / 86400) + QStringLiteral("天前");
    return QDateTime::fromMSecsSinceEpoch(createTimeMs).toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace VNoticeText
