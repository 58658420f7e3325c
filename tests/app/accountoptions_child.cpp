// Runs the program's account-option handling and writes what it stored, with
// its own arguments, to account_options.out in the working folder.
#include "VGlobalConfig.h"
#include "VStartup.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    VStartup::applyAccountOptions(arguments);
    VGlobalConfig* config = VGlobalConfig::getInstance();
    QJsonObject out;
    out.insert(QStringLiteral("arguments"), QJsonArray::fromStringList(arguments.mid(1)));
    out.insert(QStringLiteral("username"), config->getConfig(QStringLiteral("username")));
    out.insert(QStringLiteral("password"), config->getConfig(QStringLiteral("password")));
    QSaveFile file(QStringLiteral("account_options.out"));
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(QJsonDocument(out).toJson());
    return file.commit() ? 0 : 1;
}
