#pragma once

#include <QMap>
#include <QSet>
#include <QString>
#include <QVector>

// Read-only tables shared by chat, friend chat, gift panel, room and video code.
extern const QMap<int, QString> emotionNameMap;
extern const QVector<QString> kaomojiList;
extern const QString systemAdminAccount;
extern const QString systemNoticeAccount;
extern const QSet<QString> customNoticeTypes;
extern const QVector<QString> specialGiftIds;
extern const QVector<int> resolutionList;
extern const QVector<int> resolutionOrderA;
extern const QVector<int> resolutionOrderB;
