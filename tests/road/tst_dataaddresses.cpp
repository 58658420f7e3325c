// Every picture, animation and page address the demo data and the served
// data tables name, requested from the standalone server program and read
// as the client reads it. The addresses come from the data themselves: each
// string value that looks like an address, relative ones resolved against
// the server the client resolves them against, and the names the client's
// table managers turn into addresses.
#include "CvServerProgram.h"
#include "CvTestFiles.h"
#include "CvTestMain.h"
#include "DevServerClient.h"
#include "VBubbleConfigMgr.h"
#include "VCfgPaths.h"
#include "VDoutuMgr.h"
#include "VFlashConfigMgr.h"
#include "VFlashDecodeJob.h"
#include "VFlashSource.h"
#include "VFlashUnpacker.h"
#include "VFunLevelMgr.h"
#include "vFunStampMgr.h"
#include "VGiftListMgr.h"
#include "VImageCarInfoListMgr.h"
#include "VImageFrameInfoListMgr.h"
#include "VImageLoader.h"
#include "VMedalMgr.h"
#include "VNobilityListMgr.h"
#include "vNoblePrivilegeMgr.h"
#include "VPCSkinMgr.h"
#include "VRecreationMgr.h"
#include "VTableRow.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {
using namespace CvDevTest;

// Server start, route listing and page requests all wait by this one limit, so changing it in
// CvServerProgram moves them together.
int answerBoundMs()
{
    return CvServerProgram::answerBoundMs();
}

// Tells how an answer's body is read. The value passes through the test's data table as an int and
// is cast back in address(), so a new kind needs a branch in the switch there as well as a suffix
// in kindOfPath().
enum class Kind
{
    None,
    Picture,
    Animation,
    Page,
};

// What the last part of an address names, by its suffix (query and
// fragment aside); a last part without a suffix is noSuffix.
Kind kindOfPath(const QString& address, Kind noSuffix)
{
    // The query and fragment are cut before the part after the last slash is taken, so dots and
    // slashes in them do not count: "/a/b.png?v=1.2/x" gives "b.png". An address that ends in a
    // slash gives an empty last part and so counts as having no suffix.
    const QString last
        = address.section(QRegularExpression(QStringLiteral("[?#]")), 0, 0).section(QLatin1Char('/'), -1);
    if (!last.contains(QLatin1Char('.')))
        return noSuffix;
    // Only the text after the last dot decides, in any case: "a.b.PNG" gives "png". A suffix in
    // none of the lists below gives None, not noSuffix.
    const QString suffix = last.section(QLatin1Char('.'), -1).toLower();
    static const QSet<QString> pictures = { "png", "jpg", "jpeg", "gif", "webp", "bmp" };
    if (pictures.contains(suffix))
        return Kind::Picture;
    if (suffix == QLatin1String("zip"))
        return Kind::Animation;
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm"))
        return Kind::Page;
    return Kind::None;
}

bool isFullAddress(const QString& text)
{
    // An address that starts with "//" and no scheme counts as relative here.
    return text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

// Text made only of the characters of an address.
bool isAddressText(const QString& text)
{
    // Spaces, quotes, braces and Chinese characters are absent from the set, so sentences in the
    // data are dropped. A plain word such as "gift" still passes, and collect() has to sort it out
    // by its slash or suffix.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_.~%@:/?=&#+\\-]+$"));
    return pattern.match(text).hasMatch();
}

// One string value of a data file: the file (none for a table), the
// field's path in it (a table's row fields as "<Table>.<field>") and the text.
struct DataValue
{
    QString file;
    QString field;
    QString text;
};

// Every string value below value; a string that holds a JSON object or
// array (configuration values) is walked as well.
void collectStrings(const QJsonValue& value, const QString& field, const QString& file, QList<DataValue>& out)
{
    // Numbers, booleans and null match no branch and are left out; only strings can become
    // addresses.
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        // Keys are joined with dots and arrays add no index: {"a":[{"b":"x"}]} yields the field
        // "a.b" with the text "x". Table rows are passed in with the table's name as the field,
        // which gives names like "GiftList.image", the form m_builtFields and
        // unusedPictureFields() are matched in.
        for (auto it = object.begin(); it != object.end(); ++it)
            collectStrings(it.value(), field.isEmpty() ? it.key() : field + QLatin1Char('.') + it.key(), file, out);
    } else if (value.isArray()) {
        for (const QJsonValue& item : value.toArray())
            collectStrings(item, field, file, out);
    } else if (value.isString()) {
        const QString text = value.toString().trimmed();
        if (text.startsWith(QLatin1Char('{')) || text.startsWith(QLatin1Char('['))) {
            // Text that only begins like JSON, such as "[smile] hello", fails to parse, leaves
            // both tests below false and is kept as an ordinary string.
            const QJsonDocument inner = QJsonDocument::fromJson(text.toUtf8());
            if (inner.isObject() || inner.isArray()) {
                collectStrings(inner.isObject() ? QJsonValue(inner.object()) : QJsonValue(inner.array()), field, file,
                               out);
                // The wrapping text itself is not recorded, only the strings found in it, under
                // the field of the wrapper.
                return;
            }
        }
        out.append({ file, field, text });
    }
}

// An address to request and how the client reads what it gets.
struct Address
{
    QString where; // the data that names it
    // After add() this is either an address on the local server or "#<name>" for an animation
    // without one.
    QString url;
    Kind kind;
};

// The addresses the client's table managers make of a table's rows. A
// builder stands for the table fields it names: their values are names the
// client puts into its own folders, not addresses of their own.
struct TableAddresses
{
    // Compared with the "name" value inside the downloaded table, not with its file name. A table
    // has one entry for each kind of file it names, as GiftList does for pictures and animations.
    QString table;
    // These go into m_builtFields and keep collect() from reporting their bare names as
    // unresolved. The function below does not read this list, so the two have to be changed
    // together: a field listed but not built would go unrequested without any report.
    QStringList fields;
    Kind kind;
    // Called for each row once the table's own manager has loaded it. Empty results are dropped by
    // nonEmpty() and repeated ones by add().
    std::function<QStringList(const VTableRow& row)> addresses;
};

// A row may leave a file out, which is no error. An empty text has to go before add(), which would
// otherwise list it among the addresses of other hosts.
QStringList nonEmpty(const QStringList& list)
{
    QStringList kept;
    for (const QString& item : list) {
        if (!item.isEmpty())
            kept << item;
    }
    return kept;
}

// An animation the client plays by its name in the flash table: that
// table's address; "#<name>" when the table has none (the check reports it).
QString flashTableUrl(const QString& name, const QString& shown)
{
    // No name means that the row has no animation, so nothing is to be requested; this differs
    // from a name the table lacks, which must fail.
    if (name.isEmpty())
        return QString();
    const QString url = VFlashConfigMgr::getInstance()->getFlashUrl(name);
    return url.isEmpty() ? QStringLiteral("#") + shown : url;
}

const QList<TableAddresses>& tableAddresses()
{
    // Built on the first call and kept. The functions fetch their managers only when they run, so
    // the list itself can be made before any table is loaded.
    static const QList<TableAddresses> builders = {
        { "GiftList",
          { "image", "showTabIcon", "bgImage" },
          Kind::Picture,
          [](const VTableRow& row) {
              // The row supplies just the id, and the addresses come from the client's manager.
              // The test thus covers the client's own way of making addresses and keeps no copy of
              // its folder rules here.
              const VGiftListMgr* gifts = VGiftListMgr::getInstance();
              const QString id = row.text("id").trimmed();
              return QStringList { gifts->getGiftImageUrlById(id), gifts->getGiftShowTabIconUrlById(id),
                                   gifts->getGiftBGImageUrlById(id) };
          } },
        { "GiftList",
          { "animation", "bgAnimation", "bgAndAnimation" },
          Kind::Animation,
          [](const VTableRow& row) {
              const VGiftListMgr* gifts = VGiftListMgr::getInstance();
              const QString id = row.text("id").trimmed();
              return QStringList { gifts->getGiftAnimationUrlById(id), gifts->getGiftBGAnimationUrlById(id),
                                   gifts->getGiftBGAndAnimationUrlById(id) };
          } },
        { "FunLevel",
          { "image" },
          Kind::Picture,
          [](const VTableRow& row) {
              return QStringList { VFunLevelMgr::getInstance()->getFunLevelImageUrlById(row.integer("level", -1)) };
          } },
        { "FunLevel",
          { "flash", "entrance", "upgrade" },
          Kind::Animation,
          [](const VTableRow& row) {
              const VFunLevelMgr* levels = VFunLevelMgr::getInstance();
              const int level = row.integer("level", -1);
              const stFunLevelItem item = levels->getFunLevelItem(level);
              QStringList urls;
              // The result of getFunLevelFlashUrlById() is treated as a name in the flash table,
              // just like the entrance and upgrade animations, and not as an address.
              for (const QString& name :
                   { levels->getFunLevelFlashUrlById(level), item.entranceAnimation, item.upgradeAnimation }) {
                  if (!name.isEmpty())
                      urls << flashTableUrl(name, name);
              }
              return urls;
          } },
        { "Medal",
          { "image", "shouHuImage" },
          Kind::Picture,
          [](const VTableRow& row) {
              const VMedalMgr* medals = VMedalMgr::getInstance();
              const QString id = row.text("id").trimmed();
              return QStringList { medals->getMedalImageUrlById(id), medals->getShouHuMedalImageUrlById(id) };
          } },
        { "ImageCarInfo",
          { "image" },
          Kind::Picture,
          [](const VTableRow& row) {
              return QStringList { VImageCarInfoListMgr::getInstance()->getCarUrlById(row.text("id").trimmed()) };
          } },
        { "ImageCarInfo",
          { "flash" },
          Kind::Animation,
          [](const VTableRow& row) {
              return QStringList { VImageCarInfoListMgr::getInstance()->getCarFlashUrlById(row.text("id").trimmed()) };
          } },
        { "ImageFrameInfo",
          { "file" },
          Kind::Picture,
          [](const VTableRow& row) {
              return QStringList { VImageFrameInfoListMgr::getInstance()->getFrameUrlById(row.integer("id", -1)) };
          } },
        { "ImageFrameInfo",
          { "animation" },
          Kind::Animation,
          [](const VTableRow& row) {
              // The name is taken from what the manager holds for this id, not from the row, so a
              // field the manager fails to read shows up as a missing request rather than as a
              // name read here.
              const QString name
                  = VImageFrameInfoListMgr::getInstance()->getInfoById(row.integer("id", -1)).animationName;
              return QStringList { flashTableUrl(name, name) };
          } },
        { "Recreation",
          { "animation" },
          Kind::Animation,
          [](const VTableRow& row) {
              return QStringList { VRecreationMgr::getInstance()->getRecreationAnimationUrlById(
                  row.text("id").trimmed()) };
          } },
        { "FlashConfig",
          { "url" },
          Kind::Animation,
          [](const VTableRow& row) {
              // The name is looked up in the very table it came from, so a "#" result means that
              // the manager has no address for a row the server delivers.
              const QString name = row.text("name").trimmed();
              return QStringList { flashTableUrl(name, name) };
          } },
        { "Doutu",
          { "image" },
          Kind::Picture,
          [](const VTableRow& row) {
              // A picture is found by group and index together; neither is passed alone.
              return QStringList { VDoutuMgr::getInstance()->getImageUrlById(row.integer("group", -1),
                                                                             row.integer("index", -1)) };
          } },
        { "FunStamp",
          { "image" },
          Kind::Picture,
          [](const VTableRow& row) {
              return QStringList { vFunStampMgr::getInstance()->getFunStampUrl(row.text("id").trimmed()) };
          } },
        { "PCSkin",
          { "image" },
          Kind::Picture,
          [](const VTableRow& row) {
              return QStringList { VPCSkinMgr::getInstance()->getSkinUrl(row.integer("location")) };
          } },
        { "BubbleConfig",
          { "image", "chatImage" },
          Kind::Picture,
          [](const VTableRow& row) {
              const VBubbleConfigMgr& bubbles = VBubbleConfigMgr::getInstance();
              const QString id = row.text("id").trimmed();
              return QStringList { bubbles.getImageUrlById(id), bubbles.getChatUrlById(id) };
          } },
        { "NoblePrivilege",
          { "iconKey", "greyIconKey" },
          Kind::Picture,
          [](const VTableRow& row) {
              // Both icons of a row share its imageType, and the keys are handed over as the row
              // has them, without trimming.
              const vNoblePrivilegeMgr* privileges = vNoblePrivilegeMgr::getInstance();
              const int type = row.integer("imageType");
              return QStringList { privileges->getNobilityImageUrlById(type, row.text("iconKey")),
                                   privileges->getNobilityImageUrlById(type, row.text("greyIconKey")) };
          } },
        // The nobility's pictures, named by the level alone.
        { "NobleConfig",
          { "nobleId" },
          Kind::Picture,
          [](const VTableRow& row) {
              // The field holds a level, not a file name. It yields three addresses, one for each
              // variant number from 1 to 3, and nobleImageUrl() is static, so the loaded table
              // plays no part in them.
              const int level = row.integer("nobleId", -1);
              return QStringList { VNobilityListMgr::nobleImageUrl(level, 1), VNobilityListMgr::nobleImageUrl(level, 2),
                                   VNobilityListMgr::nobleImageUrl(level, 3) };
          } },
    };
    return builders;
}

// Table fields that name pictures the client makes no address of.
const QSet<QString>& unusedPictureFields()
{
    // Entries exempt bare names only. A value of these fields that contains a slash is still
    // treated as a path and requested by collect().
    static const QSet<QString> fields = { "UserStamp.image", "NobleConfig.badgeImage" };
    return fields;
}

// The client's managers of the tables the builders read.
bool loadTable(const QString& key, const QString& path)
{
    // The keys are the same table names as in tableAddresses(). A builder added there for a new
    // table needs its loader here, or its manager is asked for rows it was never given by this
    // test.
    static const QMap<QString, std::function<bool(const QString&)>> loaders = {
        { "GiftList", [](const QString& p) { return VGiftListMgr::getInstance()->loadGiftListTable(p); } },
        { "FunLevel", [](const QString& p) { return VFunLevelMgr::getInstance()->loadFunLevelInfoListTable(p); } },
        { "Medal", [](const QString& p) { return VMedalMgr::getInstance()->loadMedalTable(p); } },
        { "ImageCarInfo",
          [](const QString& p) { return VImageCarInfoListMgr::getInstance()->loadImageCarInfoListTable(p); } },
        { "ImageFrameInfo",
          [](const QString& p) { return VImageFrameInfoListMgr::getInstance()->loadImageFrameInfoListTable(p); } },
        { "Recreation", [](const QString& p) { return VRecreationMgr::getInstance()->loadListTable(p); } },
        { "FlashConfig", [](const QString& p) { return VFlashConfigMgr::getInstance()->loadListTable(p); } },
        { "Doutu", [](const QString& p) { return VDoutuMgr::getInstance()->loadListTable(p); } },
        { "FunStamp", [](const QString& p) { return vFunStampMgr::getInstance()->loadListTable(p); } },
        { "PCSkin", [](const QString& p) { return VPCSkinMgr::getInstance()->loadListTable(p); } },
        { "BubbleConfig", [](const QString& p) { return VBubbleConfigMgr::getInstance().loadListTable(p); } },
        { "NoblePrivilege", [](const QString& p) { return vNoblePrivilegeMgr::getInstance()->loadListTable(p); } },
        { "NobleConfig",
          [](const QString& p) { return VNobilityListMgr::getInstance()->loadNobleConfigInfoListTable(p); } },
    };
    // An unknown key gives an empty function, and such a table counts as loaded: its strings are
    // still collected, it just has no manager to fill. Only a loader that runs and returns false
    // makes readTables() fail.
    const auto loader = loaders.value(key);
    return !loader || loader(path);
}
} // namespace

// The work is split in two: initTestCase() starts the server and gathers the addresses, then the
// test functions request or report them. Strings go from m_values through collect() and add() into
// m_addresses, which address_data() turns into rows. The gathering has to be complete by then, and
// a failure in initTestCase() keeps Qt Test from running the test functions.
class TstDataAddresses : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void everyNamedPictureHasAnAddress();
    // Qt Test finds this by the "_data" ending and then runs address() once for each row, so the
    // two names have to stay paired.
    void address_data();
    void address();
    void missingPageAnswersInChinese();

private:
    struct Answer
    {
        // Stays 0 when no HTTP response arrived, be it a timeout or a refused connection;
        // address() relies on this to tell a silent server from a wrong answer.
        int status = 0;
        QByteArray type;
        QByteArray body;
        // Not a sign of failure by itself: it is copied from the reply's errorString(), which has
        // a text even after success. Test the status instead.
        QString error;
    };
    Answer get(const QString& url);
    QString failure(const QString& what);
    void readTables();
    void readDemoData();
    void collect(const DataValue& value);
    void add(const QString& where, const QString& url, Kind kind);

    // Holds the written configuration, the downloaded tables and the unpacked animations, and is
    // removed with the test object. Being declared before m_server, it is destroyed after it.
    QTemporaryDir m_dir;
    std::unique_ptr<CvServerProgram> m_server;
    // Has no slash at its end, since the paths appended to it bring their own.
    QString m_base;
    // Scheme, host and port of the shipped image server; add() moves addresses with this origin to
    // m_base.
    QString m_shippedOrigin;
    QNetworkAccessManager m_network;
    QList<DataValue> m_values;
    // Filled while the tables are read and consulted by collect(), so it has to be complete before
    // the first value is collected.
    QSet<QString> m_builtFields;
    QList<Address> m_addresses;
    // The addresses already in m_addresses, kept to request each just once. Entries that start
    // with "#" are not recorded here.
    QSet<QString> m_urls;
    // Only printed for information; these are never requested and fail nothing.
    QStringList m_elsewhere;
    // Anything in here fails everyNamedPictureHasAnAddress().
    QStringList m_unresolved;
    int m_unpacked = 0;
};

void TstDataAddresses::initTestCase()
{
    QVERIFY2(QFile::exists(CvServerProgram::path()), qPrintable(CvServerProgram::path()));
    QVERIFY(m_dir.isValid());
    m_server = std::make_unique<CvServerProgram>();
    const QString configPath = m_dir.filePath(QStringLiteral("GlobalConfig.json"));
    // Port 0 leaves the choice of a free port to the system, so runs side by side do not collide.
    // start() returns the port in use, or 0 when the program did not report ready.
    const quint16 port = m_server->start(
        { QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--write-config"), configPath },
        answerBoundMs());
    if (port == 0)
        QFAIL(qPrintable(failure(QStringLiteral("no ready line"))));
    m_base = QStringLiteral("http://127.0.0.1:%1").arg(port);
    // The client resolves against the servers the program wrote down.
    const QJsonObject written = QJsonDocument::fromJson(CvTestFiles::readAll(configPath)).object();
    // A value that is not a string becomes empty text through toString(), which the two checks
    // below catch for the servers collect() resolves against.
    for (auto it = written.begin(); it != written.end(); ++it)
        config()->setConfig(it.key(), it.value().toString());
    QVERIFY(!config()->getConfig(QStringLiteral("ImageResServer")).isEmpty());
    QVERIFY(!config()->getConfig(QStringLiteral("H5WebServer")).isEmpty());
    // Full addresses of the shipped configuration's host are this server's.
    const QJsonObject shipped
        = QJsonDocument::fromJson(
              CvTestFiles::readAll(qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/GlobalConfig.json")))
              .object();
    m_shippedOrigin = QUrl(shipped.value(QStringLiteral("ImageResServer")).toString())
                          .adjusted(QUrl::RemovePath | QUrl::RemoveQuery)
                          .toString();

    // The tables go first because they load the managers and fill m_builtFields.
    readTables();
    // QVERIFY returns only from the function it stands in. A failure inside readTables() would not
    // stop this one, so it has to be asked for.
    if (QTest::currentTestFailed())
        return;
    readDemoData();
    if (QTest::currentTestFailed())
        return;
    // Runs after both readers, as the skip of built fields would otherwise depend on which table
    // came first.
    for (const DataValue& value : qAsConst(m_values))
        collect(value);
    // With no addresses gathered, address() would have nothing to check, so an empty list counts
    // as a failure here.
    QVERIFY(!m_addresses.isEmpty());
    if (!m_elsewhere.isEmpty())
        qInfo().noquote() << "addresses of other hosts, not this server's:\n "
                          << m_elsewhere.join(QStringLiteral("\n  "));
}

void TstDataAddresses::cleanupTestCase()
{
    // Runs even if initTestCase() stopped before the server was made; resetting an empty pointer
    // does nothing.
    m_server.reset();
    VInstanceOwner::resetAll();
}

QString TstDataAddresses::failure(const QString& what)
{
    // Without a server object there is no output to quote, so the message stands alone.
    if (!m_server)
        return what;
    // The last eight lines are quoted. With three lines the start would be -5, for which mid()
    // returns the whole list.
    const QStringList lines = m_server->output().split(QLatin1Char('\n'));
    // One arg() call with three texts fills the places in a single pass, so a "%2" that happens to
    // be in the server's output is left as it is.
    return QStringLiteral("%1; server %2; its last lines:\n%3")
        .arg(what, m_server->ending(), lines.mid(lines.size() - 8).join(QLatin1Char('\n')));
}

TstDataAddresses::Answer TstDataAddresses::get(const QString& url)
{
    Answer answer;
    // Tolerant parsing mends slips such as a stray percent sign. The caller owns the reply, hence
    // the deleteLater() on both ways out.
    QNetworkReply* reply = m_network.get(QNetworkRequest(QUrl(url, QUrl::TolerantMode)));
    QSignalSpy finished(reply, &QNetworkReply::finished);
    // A reply that is already finished sends no second signal, and waiting for one would use up
    // the whole limit. The wait runs an event loop, which the network access needs to make
    // progress.
    if (!reply->isFinished() && !finished.wait(answerBoundMs())) {
        reply->abort();
        reply->deleteLater();
        answer.error = QStringLiteral("no answer within %1 ms").arg(answerBoundMs());
        return answer;
    }
    // Without a response the attribute is empty and converts to 0, the same value as after a
    // timeout.
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.type = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    answer.body = reply->readAll();
    answer.error = reply->errorString();
    reply->deleteLater();
    return answer;
}

// The tables as the client downloads them, each given to the client's
// manager of it.
void TstDataAddresses::readTables()
{
    // A second, short run of the program that prints its routes and exits, next to the server
    // already running. Separate channels keep anything written to standard error out of the text
    // parsed below.
    ProgramProcess lister;
    lister.setProcessChannelMode(QProcess::SeparateChannels);
    lister.start(CvServerProgram::path(), { QStringLiteral("--routes") });
    QVERIFY(lister.waitForFinished(answerBoundMs()));
    QCOMPARE(lister.exitCode(), 0);
    const QString routes = QString::fromUtf8(lister.readAllStandardOutput());
    // The multiline option lets the anchors match at each line of the listing: "http GET
    // /datatable/a.json" yields "/datatable/a.json", while lines with another method or folder are
    // passed over.
    static const QRegularExpression tableRoute(QStringLiteral("^http GET (/datatable/[^ ]+\\.json)$"),
                                               QRegularExpression::MultilineOption);
    int tables = 0;
    for (auto it = tableRoute.globalMatch(routes); it.hasNext(); ++tables) {
        const QString path = it.next().captured(1);
        const Answer answer = get(m_base + path);
        QVERIFY2(answer.status == 200, qPrintable(path + QStringLiteral(": ") + answer.error));
        const QString file = m_dir.filePath(QStringLiteral("tables/") + path.section(QLatin1Char('/'), -1));
        // The managers load from a path, so the body is stored first, exactly as received.
        QVERIFY(CvTestFiles::writeFile(file, answer.body));
        const QJsonObject table = QJsonDocument::fromJson(answer.body).object();
        const QString key = table.value(QStringLiteral("name")).toString();
        QVERIFY2(loadTable(key, file), qPrintable(key));
        // The empty file name marks the values as a table's, and passing the key as the field
        // makes each one "<Table>.<field>".
        for (const QJsonValue& row : table.value(QStringLiteral("rows")).toArray())
            collectStrings(row, key, QString(), m_values);
        // The loop goes on after a match, because a table can have several builders.
        for (const TableAddresses& builder : tableAddresses()) {
            if (builder.table != key)
                continue;
            for (const QString& field : builder.fields)
                m_builtFields << key + QLatin1Char('.') + field;
            for (const QJsonValue& row : table.value(QStringLiteral("rows")).toArray()) {
                const VTableRow tableRow(row.toObject());
                // Names all fields of the builder, for example "GiftList
                // image/showTabIcon/bgImage", as the function does not tell which field an address
                // came from.
                const QString where = QStringLiteral("%1 %2").arg(key, builder.fields.join(QLatin1Char('/')));
                for (const QString& url : nonEmpty(builder.addresses(tableRow)))
                    add(where, url, builder.kind);
            }
        }
    }
    // If the format of the listing changed, the loop would not run at all and no table would be
    // checked; this turns that into a failure.
    QVERIFY(tables > 0);
}

// The demo data files the server reads.
void TstDataAddresses::readDemoData()
{
    const QDir data(qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/devserver/data"));
    // Sorting by name keeps the order of the values the same from run to run. That matters because
    // add() keeps the first place that names an address, and the row names are made from it.
    const QStringList files = data.entryList({ QStringLiteral("*.json") }, QDir::Files, QDir::Name);
    QVERIFY(!files.isEmpty());
    for (const QString& name : files) {
        const QJsonDocument document = QJsonDocument::fromJson(CvTestFiles::readAll(data.filePath(name)));
        // Parsing gives a null document for broken JSON and for empty content, so a file that
        // could not be read fails here by name.
        QVERIFY2(!document.isNull(), qPrintable(name));
        collectStrings(document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array()), QString(),
                       name, m_values);
    }
}

// A value that looks like an address, resolved as the client resolves it:
// a full address stays, a relative one goes below the H5 server (pages) or
// the image server (the rest). A bare file name in a table is one the
// client's manager of that table puts into a folder of its own.
void TstDataAddresses::collect(const DataValue& value)
{
    const QString& text = value.text;
    // Empty texts fail the pattern as well, which needs at least one character.
    if (text.isEmpty() || !isAddressText(text))
        return;
    const QString where = value.file.isEmpty() ? value.field : QStringLiteral("%1 %2").arg(value.file, value.field);
    if (isFullAddress(text)) {
        // The kind is judged by the path alone. A full address without a suffix is taken for a
        // picture, while one with a suffix of no known kind is dropped below.
        const Kind kind = kindOfPath(QUrl(text).path(), Kind::Picture);
        if (kind != Kind::None)
            add(where, text, kind);
        return;
    }
    if (!text.contains(QLatin1Char('/'))) {
        // The suffix test sorts out plain words and numbers: "gift" has no suffix and "1.5" has
        // the unknown suffix "5". A name like "a.png" goes on and is skipped only if a builder
        // covers its field or the field is listed as unused.
        if (kindOfPath(text, Kind::None) == Kind::None || m_builtFields.contains(value.field)
            || unusedPictureFields().contains(value.field))
            return;
        m_unresolved << QStringLiteral("%1: \"%2\"").arg(where, text);
        return;
    }
    // A path without a suffix is a picture only from the server's root (the avatars).
    const Kind kind = kindOfPath(text, text.startsWith(QLatin1Char('/')) ? Kind::Picture : Kind::None);
    // So "/avatar/12" is requested as a picture, while "and/or" is dropped as ordinary text.
    if (kind == Kind::None)
        return;
    // Animations go to the image server too; only pages are resolved against the other one.
    const QString server = kind == Kind::Page ? QStringLiteral("H5WebServer") : QStringLiteral("ImageResServer");
    add(where, VCfgPaths::serverUrl(server, text), kind);
}

void TstDataAddresses::add(const QString& where, const QString& url, Kind kind)
{
    QString address = url;
    // A missing animation has no host to compare, so it is entered at once and fails later in
    // address(). It also skips the check for repeats, so each row that names it is reported.
    if (address.startsWith(QLatin1Char('#'))) {
        m_addresses.append({ where, address, kind });
        return;
    }
    const QUrl parsed(url);
    const QString origin = parsed.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
    // Just the front is exchanged: the path, query and fragment stay as the data wrote them, so
    // "/pic/a.png?x=1" after the shipped origin follows m_base unchanged. Case is ignored because
    // hosts and schemes do not depend on it.
    if (origin.compare(m_shippedOrigin, Qt::CaseInsensitive) == 0)
        address = m_base + url.mid(origin.size());
    else if (!address.startsWith(m_base + QLatin1Char('/'))) {
        // The test above includes the slash after the port. Without it, a server on port 5000
        // would also claim addresses on port 50001.
        m_elsewhere << QStringLiteral("%1: %2").arg(where, url);
        return;
    }
    // Of several values that name the same address, the first one gives the row its name and its
    // kind.
    if (m_urls.contains(address))
        return;
    m_urls << address;
    m_addresses.append({ where, address, kind });
}

// A table's bare picture name with no manager known to make an address of
// it would go unrequested: the builders above must learn the field.
void TstDataAddresses::everyNamedPictureHasAnAddress()
{
    // Checks what collect() left behind in initTestCase() and makes no request of its own.
    QVERIFY2(m_unresolved.isEmpty(),
             qPrintable(QStringLiteral("names of no known address:\n  ") + m_unresolved.join(QStringLiteral("\n  "))));
}

void TstDataAddresses::address_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("kind");
    for (const Address& address : qAsConst(m_addresses)) {
        // The base address is cut from the row's name because the port differs from run to run. A
        // "#" entry does not start with it and is shown whole.
        const QString path = address.url.startsWith(m_base) ? address.url.mid(m_base.size()) : address.url;
        // The value's type has to match the column's, hence the cast to int. newRow() copies its
        // name, so the temporary text may end with the statement.
        QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(address.where, path))) << address.url << int(address.kind);
    }
}

// 200 with a body the client's own readers take: the picture guard and
// decoder, the animation unpacker and the player's reader up to a decoded
// first frame, an HTML page.
void TstDataAddresses::address()
{
    QFETCH(QString, url);
    QFETCH(int, kind);
    // An animation the flash table lacks has no address.
    QVERIFY2(!url.startsWith(QLatin1Char('#')), qPrintable(url.mid(1) + QStringLiteral(" is not in the flash table")));
    const Answer answer = get(url);
    // Here the server may have died or hung, so its last output lines are added; any other status
    // is reported with the start of its body instead.
    if (answer.status == 0)
        QFAIL(qPrintable(failure(QStringLiteral("no answer: ") + answer.error)));
    QVERIFY2(answer.status == 200,
             qPrintable(QStringLiteral("answered %1 %2: %3")
                            .arg(answer.status)
                            .arg(QString::fromLatin1(answer.type), QString::fromUtf8(answer.body.left(120)))));
    QString why;
    switch (Kind(kind)) {
    case Kind::Picture:
        QVERIFY2(!VImageLoader::loadData(answer.body, QSize(), &why).isNull(), qPrintable(why));
        break;
    case Kind::Animation: {
        // The last suffix is cut, so "a.b.zip" gives "a.b". The installer and the reader both have
        // to get this same name.
        const QString name = VFlashUnpacker::safeFileName(QFileInfo(QUrl(url).path()).completeBaseName());
        const QString downloaded = m_dir.filePath(QStringLiteral("download.bin"));
        QVERIFY(CvTestFiles::writeFile(downloaded, answer.body));
        // The counter gives each animation a folder of its own, so frames left by an earlier one
        // cannot stand in for frames missing from this one.
        const QString folder = m_dir.filePath(QStringLiteral("flash/%1").arg(++m_unpacked));
        QVERIFY2(VFlashUnpacker::install(downloaded, folder, name, &why), qPrintable(why));
        const auto source = VFlashSource::open(name, folder, &why);
        QVERIFY2(source, qPrintable(why));
        // Checked before decoding, since frame 0 exists only if there is at least one.
        QVERIFY(source->frameCount() > 0);
        QVERIFY2(!VFlashDecodeJob::decode(*source, 0, nullptr).isNull(), "its first frame does not decode");
        break;
    }
    case Kind::Page:
        // Only the beginning is compared, as a character set may follow: "text/html;
        // charset=utf-8".
        QVERIFY2(answer.type.startsWith("text/html"), answer.type.constData());
        QVERIFY(!answer.body.trimmed().isEmpty());
        break;
    case Kind::None:
        // collect() never adds this kind, so reaching it means that a builder was declared with
        // None.
        QFAIL("nothing to read");
    }
}

// A page the server does not have says so in the system's language.
void TstDataAddresses::missingPageAnswersInChinese()
{
    // Uses get() directly, because address() accepts nothing but 200. The body of an error answer
    // can be read like any other.
    const Answer answer = get(m_base + QStringLiteral("/h5/no/such/page.html"));
    QCOMPARE(answer.status, 404);
    QVERIFY2(answer.type.startsWith("text/html"), answer.type.constData());
    const QString body = QString::fromUtf8(answer.body);
    QVERIFY2(body.contains(QStringLiteral("页面不存在")), qPrintable(body));
    // Catches a page that has the Chinese text but still carries the English phrase, in any case.
    QVERIFY2(!body.contains(QStringLiteral("not found"), Qt::CaseInsensitive), qPrintable(body));
}

CV_TEST_GUILESS_MAIN(TstDataAddresses)
#include "tst_dataaddresses.moc"
