// Reads the settings files of its working folder through the client's own
// readers and prints what they gave as one JSON line: the login window's
// accounts, the user id each alias argument logs in as, and the saved video
// parameters of the audio/video wrapper.
#include "ITRTCCloud.h"
#include "kxTRTCController.h"
#include "VAccountKeyring.h"
#include "VInstanceOwner.h"
#include "VLoginWidget.h"
#include "VMemoryKeyring.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <memory>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    VAccountKeyring::getInstance()->setBackend(std::make_unique<VMemoryKeyring>());
    QJsonObject out;
    {
        VLoginWidget login;
        out.insert(QStringLiteral("accounts"), QJsonArray::fromStringList(login.accountList()));
        out.insert(QStringLiteral("account"),
                   login.findChild<QComboBox*>(QStringLiteral("comboBox_userName"))->currentText());
        out.insert(QStringLiteral("remembered"),
                   login.findChild<QCheckBox*>(QStringLiteral("checkBox_pwd"))->isChecked());
        QJsonObject aliases;
        for (const QString& alias : QCoreApplication::arguments().mid(1)) {
            login.showLoggingInfo(alias);
            aliases.insert(alias,
                           login.loginIng().findChild<QComboBox*>(QStringLiteral("comboBox_userName"))->currentText());
        }
        out.insert(QStringLiteral("aliases"), aliases);
    }
    const liteav::TRTCVideoEncParam param = kxTRTCController::getInstance()->encParamsOf();
    out.insert(QStringLiteral("resolution"), int(param.videoResolution));
    out.insert(QStringLiteral("fps"), int(param.videoFps));
    out.insert(QStringLiteral("bitrate"), int(param.videoBitrate));
    VInstanceOwner::resetAll();
    destroyTRTCShareInstance();
    std::fputs(QJsonDocument(out).toJson(QJsonDocument::Compact).constData(), stdout);
    std::fputc('\n', stdout);
    return 0;
}
