#pragma once

#include <QString>

// The six kinds of a running vote by the name every vote window compares.
namespace vVoteKind {
inline QString subjectSingle()
{
    return QStringLiteral("主题单选");
}
inline QString subjectMultiple()
{
    return QStringLiteral("主题多选");
}
inline QString subjectGift()
{
    return QStringLiteral("主题礼物");
}
inline QString anchorSingle()
{
    return QStringLiteral("主播单礼");
}
inline QString anchorMultiple()
{
    return QStringLiteral("主播多礼");
}
inline QString anchorDiamond()
{
    return QStringLiteral("主播钻石");
}

inline bool isSubjectChoice(const QString& kind)
{
    return kind == subjectSingle() || kind == subjectMultiple();
}
inline bool isSubject(const QString& kind)
{
    return isSubjectChoice(kind) || kind == subjectGift();
}
inline bool isAnchor(const QString& kind)
{
    return kind == anchorSingle() || kind == anchorMultiple() || kind == anchorDiamond();
}
} // namespace vVoteKind
