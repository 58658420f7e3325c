// IM chat element JSON and the chat-page lines made of it. Each input (a JSON
// text) is read three ways:
//  1. a private message ({"message_elem_array": [...]}) through kxMessageParser
//     and the private line of the chat page;
//  2. a message of the IM endpoint ({"key", "convType", "from", "to", "elems"})
//     through VImMsgCodec, each custom element making a public line;
//  3. one element object, a custom one making a public line.
// The lines are checked for what they promise: addresses only of our image
// and resource servers, message text escaped (only the mention markup is
// made), the sender the message names with the name of the client's record.

#include "FuzzSupport.h"
#include "kxFaceElem.h"
#include "kxMessageParser.h"
#include "kxTextElem.h"
#include "UrlCodec.h"
#include "VCustomItem.h"
#include "VGlobalConfig.h"
#include "VImMsg.h"
#include "VImMsgCodec.h"
#include "VLiveMgr.h"
#include "VRoomChatLines.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "VWebOrigin.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QUrl>

namespace {
const QString kImages = QStringLiteral("http://img.cvfuzz.test/");
const QString kResources = QStringLiteral("http://res.cvfuzz.test/res/");
const QString kOwn = QStringLiteral("10001");
const QString kStranger = QStringLiteral("30003");
const char kCloakName[] = "身披勇士斗篷的用户";
const char kMentionOpen[] = "<font color = #FF0000 >";
const char kMentionClose[] = "</font>";

// The users the client has records of; every other sender reads as the stranger.
const QStringList& knownUsers()
{
    static const QStringList users { kOwn, QStringLiteral("20002"), kStranger };
    return users;
}

void setUp()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(CvFuzz::quietMessages);
        new QApplication(CvFuzz::appArgc(), CvFuzz::appArgv());
        VLiveMgr::install();
    }
    VGlobalConfig* config = VGlobalConfig::getInstance();
    config->setConfig(QStringLiteral("ImageResServer"), kImages);
    config->setConfig(QStringLiteral("KxResServer"), kResources);
    config->setConfig(QStringLiteral("userId"), kOwn);
    config->setConfig(QStringLiteral("roomId"), QStringLiteral("LP20002"));
    // Records, so that no line asks the server for its sender.
    for (const QString& id : knownUsers())
        vUserInfoManager::getInstance()->addUserInfo(QSharedPointer<vUserInfo>::create(id));
}

bool isOurPicture(const QString& address)
{
    if (address.isEmpty())
        return true;
    const QUrl url(address);
    return isSameWebOrigin(url, QUrl(kImages)) || isSameWebOrigin(url, QUrl(kResources));
}

// Every string in the line that names a picture leads to our servers.
void checkAddresses(const QJsonObject& line)
{
    for (const char* key :
         { "logoUrl", "broUrl", "medalIcon", "medalBg", "customMedalIcon", "headStampUrl", "shiPic", "gePic" }) {
        if (!isOurPicture(line.value(QLatin1String(key)).toString()))
            CvFuzz::fail("a line names a picture of another server");
    }
}

// Escaped text with the mention markup the line makes and nothing else.
void checkShownText(const QString& html)
{
    QString rest = html;
    rest.remove(QLatin1String(kMentionOpen));
    rest.remove(QLatin1String(kMentionClose));
    if (rest.contains(QLatin1Char('<')) || rest.contains(QLatin1Char('>')))
        CvFuzz::fail("message text reaches the line as markup");
}

void checkPublicLine(const VImMsg& msg, const VCustomItem& custom)
{
    const QJsonDocument data = QJsonDocument::fromJson(custom.getData().toUtf8());
    if (!data.isObject())
        return;
    const QJsonObject line = VRoomChatLines::publicLine(msg, data.object(), custom.getDesc());
    if (line.value(QStringLiteral("userId")).toString() != msg.getSenderId())
        CvFuzz::fail("a public line names another sender");
    const QString name = line.value(QStringLiteral("userName")).toString();
    if (name != msg.getSenderId() && name != QString::fromUtf8(kCloakName))
        CvFuzz::fail("a public line takes its name from the message");
    checkAddresses(line);
    checkShownText(line.value(QStringLiteral("text")).toString());
    // Without mentions the text is only escaped.
    bool isAt = true;
    if (VRoomChatLines::mentionText(custom.getDesc(), QJsonObject(), msg.getSenderId(), &isAt)
            != custom.getDesc().toHtmlEscaped()
        || isAt)
        CvFuzz::fail("text without mentions is changed");
}

void publicLines(VImMsg& msg)
{
    if (!knownUsers().contains(msg.getSenderId()))
        msg.setSenderId(kStranger);
    for (const VMsgItem* item : msg.getMsgList()) {
        if (const auto* custom = qobject_cast<const VCustomItem*>(item))
            checkPublicLine(msg, *custom);
    }
}

QString textOf(const QSharedPointer<kxElem>& elem)
{
    const auto* text = qobject_cast<const kxTextElem*>(elem.data());
    return text ? text->text : QString();
}

// What one client writes another reads back: the same kinds and faces, each
// text once more encoded.
void checkPrivateMessage(const QString& json, quint32 choice)
{
    kxMessageParser parser;
    parser.parseMessage(json);
    for (const QSharedPointer<kxElem>& elem : parser.elements()) {
        const bool text = qobject_cast<const kxTextElem*>(elem.data()) && elem->elemType == 0;
        const bool face = qobject_cast<const kxFaceElem*>(elem.data()) && elem->elemType == 1;
        if (!text && !face)
            CvFuzz::fail("an element of neither kind");
    }
    kxMessageParser read;
    read.parseMessage(parser.toJsonString());
    if (read.elements().size() != parser.elements().size())
        CvFuzz::fail("a written message reads back with other elements");
    for (int i = 0; i < read.elements().size(); ++i) {
        const QSharedPointer<kxElem>& before = parser.elements().at(i);
        const QSharedPointer<kxElem>& after = read.elements().at(i);
        if (before->elemType != after->elemType)
            CvFuzz::fail("an element reads back as another kind");
        const auto* faceBefore = qobject_cast<const kxFaceElem*>(before.data());
        const auto* faceAfter = qobject_cast<const kxFaceElem*>(after.data());
        if (faceBefore && (faceBefore->faceIndex != faceAfter->faceIndex || faceBefore->faceBuf != faceAfter->faceBuf))
            CvFuzz::fail("a face reads back changed");
        const QString text = textOf(before);
        if (!faceBefore && QStringView(text).isValidUtf16() && urlDecode(textOf(after)) != text)
            CvFuzz::fail("a text reads back changed");
    }
    const QString plain = parser.plainText();
    parser.applyFilteredText(plain);
    if (parser.plainText() != plain)
        CvFuzz::fail("laying the same text back changes it");

    const QString peer = knownUsers().at(static_cast<int>(choice % static_cast<quint32>(knownUsers().size())));
    const QJsonObject line = VRoomChatLines::privateLine(peer, json, (choice & 4) != 0);
    if (line.value(QStringLiteral("type")).toInt() != 11 || line.value(QStringLiteral("userId")).toString() != peer)
        CvFuzz::fail("a private line of another kind or party");
    checkAddresses(line);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    setUp();
    const QByteArray bytes = CvFuzz::bytesOf(data, size);
    const QString json = QString::fromUtf8(bytes);
    quint32 choice = 0;
    for (char c : bytes)
        choice = choice * 31u + static_cast<unsigned char>(c);
    checkPrivateMessage(json, choice);

    const QJsonObject object = QJsonDocument::fromJson(bytes).object();
    if (const QSharedPointer<VImMsg> wire = VImMsgCodec::fromWire(object, kOwn))
        publicLines(*wire);
    VImMsg single;
    single.setSenderId(object.value(QStringLiteral("from")).toString());
    if (VMsgItem* item = VImMsgCodec::itemFromJson(object, &single))
        single.appendItem(item);
    VImMsgCodec::appendItems(object.value(QStringLiteral("message_elem_array")).toArray(), single);
    publicLines(single);
    return 0;
}
