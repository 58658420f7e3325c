#pragma once

// The public-page lines of an entry that came by a recommendation (source 15)
// or a prank card (source 22), with the names as they are shown.

#include <QString>

inline QString recommendLine(const QString& name, const QString& param)
{
    return QStringLiteral(
               "<p span style=\"color:#2CFBFF;\">%1<span style=\"color:#FFFFFF;\"> 通过系统推荐的 "
               "</span><span style=\"color:#2CFBFF;\">%2<span style=\"color:#FFFFFF;\"> 进入了房间</span></p>")
        .arg(name, param);
}

inline QString prankCardLine(const QString& name)
{
    return QStringLiteral(
               "<p span style=\"color:#FFFFFF;\">%1<span style=\"color:#FFFFFF;\">通过使用</span>"
               "<span style=\"color:##b34040;\">整蛊卡<span style=\"color:#FFFFFF;\">推荐进入了房间</span></p>")
        .arg(name);
}
