#include "VStarMoonFlash.h"

#include "FlashEffectItem.h"

#include <QJsonArray>

QJsonObject stStarMoonFlashData::toParams() const
{
    return {
        {QStringLiteral("params"), QJsonArray::fromStringList(params)},
        {QStringLiteral("desc"), desc},
        {QStringLiteral("animation"), animation},
        {QStringLiteral("pcAnimation"), pcAnimation},
        {QStringLiteral("activityId"), activityId},
        {QStringLiteral("leftUserId"), leftUserId},
        {QStringLiteral("leftNickName"), leftNickName},
        {QStringLiteral("leftAvatar"), leftAvatar},
        {QStringLiteral("rightUserId"), rightUserId},
        {QStringLiteral("rightAvatar"), rightAvatar},
        {QStringLiteral("rightNickName"), rightNickName},
        {QStringLiteral("isShare"), isShare},
        {QStringLiteral("roomId"), roomId},
        {QStringLiteral("sendUserIdPopUpUrl"), sendUserIdPopUpUrl},
        {QStringLiteral("receUserIdPopUpUrl"), receUserIdPopUpUrl},
        {QStringLiteral("leftSex"), leftSex},
        {QStringLiteral("rightSex"), rightSex},
        {QStringLiteral("text"), text},
        {QStringLiteral("time"), time},
    };
}

stStarMoonFlashData stStarMoonFlashData::fromParams(const QJsonObject& o)
{
    stStarMoonFlashData d;
    const auto text = [&o](const char* key) { return o.value(QLatin1String(key)).toString(); };
    for (const QJsonValue& value : o.value(QStringLiteral("params")).toArray())
        d.params << value.toString();
    d.desc = text("desc");
    d.animation = text("animation");
    d.pcAnimation = text("pcAnimation");
    d.activityId = text("activityId");
    d.leftUserId = text("leftUserId");
    d.leftNickName = text("leftNickName");
    d.leftAvatar = text("leftAvatar");
    d.rightUserId = text("rightUserId");
    d.rightAvatar = text("rightAvatar");
    d.rightNickName = text("rightNickName");
    d.isShare = o.value(QStringLiteral("isShare")).toBool(true);
    d.roomId = text("roomId");
    d.sendUserIdPopUpUrl = text("sendUserIdPopUpUrl");
    d.receUserIdPopUpUrl = text("receUserIdPopUpUrl");
    d.leftSex = o.value(QStringLiteral("leftSex")).toInt();
    d.rightSex = o.value(QStringLiteral("rightSex")).toInt();
    d.text = text("text");
    d.time = qint64(o.value(QStringLiteral("time")).toDouble());
    return d;
}

VStarMoonFlash::VStarMoonFlash(QWidget* parent) : vGiftCodeEffect(parent) {}

void VStarMoonFlash::startAnimation(const FlashEffectItem& item)
{
    m_data = stStarMoonFlashData::fromParams(item.params);
    vGiftCodeEffect::startAnimation(item);
}

// Each user's badge shows the first letter of the name.
QStringList VStarMoonFlash::badgesOf(const QJsonObject&) const
{
    return {m_data.leftNickName.left(1), m_data.rightNickName.left(1)};
}

QStringList VStarMoonFlash::linesOf(const QJsonObject&) const
{
    QStringList lines {QStringLiteral("%1 与 %2").arg(m_data.leftNickName, m_data.rightNickName)};
    for (const QString& line : {m_data.desc, m_data.text}) {
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}
