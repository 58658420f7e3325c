// The report dialog's hooks into the live manager.
#include "VLiveMgr.h"
#include "VReportLiveHooks.h"

// Points the VReportLiveHooks callbacks at VLiveMgr: the word check, the two upload steps and the
// report itself. The manager is fetched inside each lambda, and its result goes back to the caller
// unchanged.
void registerReportLiveHooks()
{
    VReportLiveHooks* hooks = VReportLiveHooks::getInstance();
    hooks->checkSensitiveWord = [](const QString& text, int sourceType) {
        return VLiveMgr::getInstance()->checkSensitiveWord(text, sourceType);
    };
    hooks->createUploadChannel = [](int type, const QStringList& names) {
        return VLiveMgr::getInstance()->createUploadChannel(type, names);
    };
    hooks->uploadImage = [](const QList<stUploadInfo>& channels, const QList<QByteArray>& files) {
        return VLiveMgr::getInstance()->uploadImage(channels, files);
    };
    // entrance, reason and reportTime are neighbouring integers passed on by position, so a change
    // of their order on one side would still compile.
    hooks->reportUser = [](const QString& userId, int entrance, int reason, qint64 reportTime, const QString& content,
                           bool isBlock, const QString& chatContent, const QStringList& imgsUrl) {
        return VLiveMgr::getInstance()->reportUser(userId, entrance, reason, reportTime, content, isBlock, chatContent,
                                                   imgsUrl);
    };
}
