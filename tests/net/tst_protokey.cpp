/*
 * Checks a JSON key file in three steps: the expected push names are built from a table in the
 * code, the key file is read once as text and as a parsed object, and the string literals under
 * the source tree are scanned for push names. initTestCase must succeed first, since it fills the
 * two members the later tests read. The table is checked against itself before it serves as the
 * yardstick for the key file. The line scanner has its own data-driven test, because the source
 * check is worth no more than what the scanner recognises.
 */
#include "CvTestMain.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

// Push names: the names the client's sources use must all have a key in
// config/ProtoKey.json, and the key file must cover the full push table.

namespace {

// One family and its push names. The count is written by hand beside the names so that
// pushTableIsConsistent can compare the two; change both when a name is added or removed.
struct PushFamily
{
    // Prefix of the full push name: "PetResult" with "FriendInfo" becomes "PetResult.FriendInfo".
    const char* family;
    int count;
    // Exactly one space between names, also where a string continues on the next line: the split
    // keeps empty parts, so a doubled space would count as an extra, empty name.
    const char* names; // separated by single spaces
};

// The push table every key file must cover: 139 names in 21 families.
const PushFamily kPushTable[] = {
    { "AchievementResult", 1, "RoomInnerFinishNotice" },
    { "ActivityRainResult", 4, "RainAwardBroadcast RainPublishBroadcast RainStartBroadcast RoomRainInfo" },
    { "ActivityResult", 29,
      "ActivityAwardNotifyBroadcast ActivityAwardResultBroadcast ActivityAwardResultInfo "
      "ActivityEndResultList ActivityHoldingTimeNotifyBroadcast ActivityInTimeBroadcat "
      "ActivityNotifyBroadcast AnnualCeremonyHornVo AnnualPKInfos BannerTip BannerTipList "
      "BlazingPublishBroadcast CommonCountDownTipsBroadcast ConnectMicBoxInfo "
      "DragonRankTopOneBroadcast DragonResultBroadcast DragonTempleJoinBroadcast "
      "DragonTempleRankBroadcast FansIconInfo HornBroadcast LuckyBagDoubleTipsBroadcast "
      "OpenBoxResult PopupBox PopupBoxs RoomACRocketBoxInfoVo RoomAngelInfo RoomBuoyInfo "
      "SuperStarbroadcast WishAngelInfo" },
    { "BroadcastResult", 24,
      "AnchorUpgradeBroadcast AnimationBroadcast BroGroupUpdateDataBroadCast "
      "CombinationLuckyBagAnimationBroadcast CommonBroadCast consumeTipsBroadCast "
      "CPEffectBroadCast CPMData FirstRechargeBroadcast FlashBannerBroadcast "
      "getWarriorCloakPropBroadcast LevelMedalChangeBroadcast OfficialBroadcast "
      "PKBigShotLevelUpBroadCast PopupBoxBroadcast SafeModeNoticeBroadcast "
      "ShowConfirmWindowsBroadcast ShutDownAnchorVoiceBroadcast ToastBroadcast "
      "TrueLoveAndFreezeFrameCameraBroadcast TrueLoveFreezeFrameBroadcast "
      "UpdateCheckSimplePassword UserExceptionStatusBroadcast WeekStarCPEffectBroadCast" },
    { "BrotherGroupResult", 4,
      "broGroupArrivalBroadcast summerBroBroadcast updateBroGroupBroadcast useSummonBroadcast" },
    { "CommonResult", 2, "SyncDataBroadcast UploadLogBroadcast" },
    { "HeadLineResult", 3, "HeadLineRoomComponent ParticipateResultBroadcast ParticipateUserBroadcast" },
    { "HeadStampResult", 1, "HeadStampBroadcast" },
    { "HongBaoRainResult", 4,
      "HongBaoRainAwardBroadcast HongBaoRainOpenResultBroadcast HongBaoRainStartBroadcast "
      "RoomCornerRainInfo" },
    { "InteractiveResult", 1, "IntimateBroadcast" },
    { "LiveResult", 29,
      "AnchorFightInfo ChoosePeakedPkPrankBroadcast FightHeartBeatBroadcast "
      "FightRandomFailBroadcast FightRankInfo FightSpecialBroadcast FightWinInfoBroadcast "
      "FleeFightBroadcast HeatCardBroadcast InviteActionBroadcast InviteConnectMicBroadcast "
      "InviteMultiConnectMicBroadcast IsExistGuardBroadcast LiveOpenPkBoxResult LivePkBoxInfo "
      "LiveRoomControlMicBroadcast LiveRoomManagerMicBroadcast LiveRoomSendGiftsBroadcast "
      "LiveScreenBroadcast MultiConnectMicDataInfo MultiConnectMicDrumFlowerBoomBroadcast "
      "MultiConnectMicDrumFlowerResultBroadcast MultiConnectMicScoreChangeBroadcast "
      "PkPropMessageBroadcast PrankCardBroadcast SpeakSwitchBroadcast TalentTimeBroadcast "
      "UpdateRoomModeBroadcast UserGuardBroadcast" },
    { "MessageResult", 4, "ChatMsgBroadcast NewMessageBroadcast ShowDialoagOrToastBroadcast ShowMessageBroadcast" },
    { "NobleResult", 2, "GodNobleNotifyBroadcast NobleBroadcastResult" },
    { "PetResult", 1, "FriendInfo" },
    { "RankResult", 2, "ActivityHeadFrameBroadcat LiveRoomTotalTyrantBroadcast" },
    { "RedPacketRainResult", 3, "RoomRedPacketRainInfo RoomRedPacketRainResult RoomRedPacketRainResultNotice" },
    { "RedPacketResult", 2, "RedPacketNotice RoomRedPacketInfo" },
    { "RoomResult", 10,
      "AmendRoomOnlinesBroadcast EnterRoomBroadcast HandleRoomReportBroadcast "
      "JoinVoteTicketBroadcast LeaveRoomBroadcast MemberInfo OpenLiveBroadcast "
      "RoomActionBroadcast RoomVoteBroadcast UpdateJobIdActionBroadcast" },
    { "UserResult", 10,
      "ChangeUserFriendStatus IngotsDealBroadcast PlatHonorVipBroadcast RealNameTipBroadcast "
      "stampBroadcast UpdateAttributes UserCommonInfoBroadcast UserLevelChangeBroadcast "
      "UserOnlineOrNot UserServiceBroadcast" },
    { "VoiceRoomPkResult", 1, "PkPropUseBroadcast" },
    { "WishPoolResult", 2, "WishPoolInfo WishPoolInfoBroadcast" },
};

// Sum of the family counts above, kept as a separate number so that a family dropped as a whole
// from the table is noticed too.
constexpr int kPushNameCount = 139;

// Root of the checked tree, taken from the environment at each call. An unset variable gives an
// empty string, which initTestCase rejects before a path is built on it.
QString sourceDir()
{
    return qEnvironmentVariable("CV_SOURCE_DIR");
}

QString keyFilePath()
{
    return sourceDir() + QStringLiteral("/config/ProtoKey.json");
}

// Flattens the table into "<family>.<name>" strings in table order. Duplicates are kept on
// purpose: pushTableIsConsistent finds them by comparing the list's size with that of a set.
QStringList expectedPushNames()
{
    QStringList names;
    for (const PushFamily& family : kPushTable) {
        const QStringList methods = QString::fromLatin1(family.names).split(QLatin1Char(' '));
        for (const QString& method : methods)
            names.append(QString::fromLatin1(family.family) + QLatin1Char('.') + method);
    }
    return names;
}

// A string literal that holds exactly "<Family>Result.<Name>". Schema and
// header file names of the push families ("RoomResult.proto") are no pushes.
QStringList pushNamesInLine(const QString& line)
{
    // Blanks are allowed before and after the hash sign, so indented includes are recognised as
    // well.
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\b"));
    // The quotes are part of the pattern: the opening one must stand right before the family and
    // the closing one right after the name, which keeps log texts that merely mention a push out.
    // At least one letter must precede "Result". The pattern knows nothing of comments, so a
    // literal in a commented-out line counts too.
    static const QRegularExpression literal(
        QStringLiteral("\"([A-Za-z][A-Za-z0-9_]*Result)\\.([A-Za-z_][A-Za-z0-9_]*)\""));
    // Compared with the part after the dot, case-sensitively. A push whose name equals one of
    // these suffixes would be taken for a file name and go unchecked.
    static const QSet<QString> fileSuffixes { QStringLiteral("h"),     QStringLiteral("hpp"),  QStringLiteral("cpp"),
                                              QStringLiteral("proto"), QStringLiteral("json"), QStringLiteral("qml"),
                                              QStringLiteral("js"),    QStringLiteral("png"),  QStringLiteral("svg"),
                                              QStringLiteral("qrc"),   QStringLiteral("txt"),  QStringLiteral("ui") };

    QStringList names;
    // Leaves before the literal search, so an include is ignored whatever suffix its file has,
    // also one that is not in the set above.
    if (include.match(line).hasMatch())
        return names;
    // A line can hold several literals; they are returned from left to right, repeats included.
    auto it = literal.globalMatch(line);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        if (!fileSuffixes.contains(match.captured(2)))
            names.append(match.captured(1) + QLatin1Char('.') + match.captured(2));
    }
    return names;
}

// Case-sensitive test of the path's end. ".h" does not cover ".hpp", hence both are listed.
bool isSourceFile(const QString& path)
{
    static const QStringList suffixes { QStringLiteral(".cpp"), QStringLiteral(".h"),   QStringLiteral(".hpp"),
                                        QStringLiteral(".cc"),  QStringLiteral(".qml"), QStringLiteral(".js") };
    for (const QString& suffix : suffixes) {
        if (path.endsWith(suffix))
            return true;
    }
    return false;
}

// Push name -> first "file:line" that uses it.
QHash<QString, QString> pushNamesInSources(const QString& root, int* fileCount)
{
    // Keyed by push name, so a name used in many places gives one entry and later one line in the
    // failure message.
    QHash<QString, QString> found;
    *fileCount = 0;
    // The iterator gives no sorted order: "first" means the first place met in this walk, which
    // may differ between machines.
    QDirIterator files(root, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (!isSourceFile(path))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // Counts files that were opened, not names found, so the caller can tell a tree without
        // pushes from a tree that was not read at all.
        ++*fileCount;
        // With CRLF files each line keeps its carriage return; the patterns are not anchored at
        // the line's end, so that changes nothing.
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            for (const QString& name : pushNamesInLine(lines.at(i))) {
                if (!found.contains(name))
                    found.insert(name, QDir(root).relativeFilePath(path) + QLatin1Char(':') + QString::number(i + 1));
            }
        }
    }
    return found;
}

} // namespace

// Qt Test runs the private slots in the order of declaration and skips the test functions when
// initTestCase fails, so the tests may rely on both members being filled.
class TstProtoKeyNames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void pushTableIsConsistent();
    void keyFileNamesAppearOnce();
    void keyFileKeysAreDistinctAndNotZero();
    void keyFileCoversPushTable();

    void literalsAreRecognised_data();
    void literalsAreRecognised();
    void sourcePushNamesHaveKeys();

private:
    // The raw bytes of the same read that filled m_keys. They are needed beside the parsed object
    // because that object can no longer show how often a name was written.
    QByteArray m_keyText;
    QJsonObject m_keys;
};

void TstProtoKeyNames::initTestCase()
{
    // Comes first because an empty root would turn the path into "/config/ProtoKey.json", looked
    // up from the file system's root.
    QVERIFY2(!sourceDir().isEmpty(), "CV_SOURCE_DIR is not set");
    QFile file(keyFilePath());
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(keyFilePath()));
    m_keyText = file.readAll();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(m_keyText, &error);
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    // An array is valid JSON too, but would leave m_keys empty and make the later failures
    // misleading.
    QVERIFY(doc.isObject());
    m_keys = doc.object();
}

void TstProtoKeyNames::pushTableIsConsistent()
{
    for (const PushFamily& family : kPushTable) {
        // Checked family by family, since a name moved to the wrong family leaves the total at 139
        // and would pass the check below.
        const int count = QString::fromLatin1(family.names).split(QLatin1Char(' ')).size();
        QVERIFY2(count == family.count, family.family);
    }
    const QStringList names = expectedPushNames();
    QCOMPARE(names.size(), kPushNameCount);
    // A name entered twice in place of another keeps the list at 139 but brings the set down to
    // 138.
    QCOMPARE(QSet<QString>(names.cbegin(), names.cend()).size(), kPushNameCount);
}

// A name written twice is silently merged by the JSON reader: look at the text.
void TstProtoKeyNames::keyFileNamesAppearOnce()
{
    // Matches a quoted text followed by a colon, at any depth. The key file is expected to be one
    // flat object from name to number.
    static const QRegularExpression entry(QStringLiteral("\"([^\"]+)\"\\s*:"));
    QSet<QString> seen;
    QStringList repeated;
    auto it = entry.globalMatch(QString::fromUtf8(m_keyText));
    while (it.hasNext()) {
        const QString name = it.next().captured(1);
        // Each further occurrence is noted, so a name written three times is listed twice.
        if (seen.contains(name))
            repeated.append(name);
        seen.insert(name);
    }
    QVERIFY2(repeated.isEmpty(), qPrintable(repeated.join(QLatin1String(", "))));
    // Cross-check of the pattern against the JSON reader: a nested object, for example, would add
    // names to the text's set that the top-level object does not have.
    QCOMPARE(seen.size(), m_keys.size());
}

void TstProtoKeyNames::keyFileKeysAreDistinctAndNotZero()
{
    // Key to the push name that last used it, so a clash can name both sides.
    QHash<qint64, QString> owners;
    QStringList problems;
    for (auto it = m_keys.constBegin(); it != m_keys.constEnd(); ++it) {
        const double number = it.value().toDouble();
        const qint64 key = static_cast<qint64>(number);
        if (!it.value().isDouble() || static_cast<double>(key) != number) {
            problems.append(it.key() + QStringLiteral(": not an integer"));
            // Keeps the truncated value out of the owners; otherwise 12.5 would be stored as 12
            // and clash with a real key 12.
            continue;
        }
        // Tested before the clash, so a second zero is reported as key 0 again and not as a
        // duplicate.
        if (key == 0)
            problems.append(it.key() + QStringLiteral(": key 0"));
        else if (owners.contains(key))
            problems.append(it.key() + QStringLiteral(": key %1 also used by ").arg(key) + owners.value(key));
        // Also runs after a clash and replaces the owner: if A, B and C share key 7 in that order,
        // B is reported against A, and C against B.
        owners.insert(key, it.key());
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1String("; "))));
}

void TstProtoKeyNames::keyFileCoversPushTable()
{
    // Gathers the missing names so that one run reports the whole list. The check goes one way:
    // names in the key file that the table lacks are accepted here.
    QStringList missing;
    for (const QString& name : expectedPushNames()) {
        if (!m_keys.contains(name))
            missing.append(name);
    }
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("no key for: ") + missing.join(QLatin1String(", "))));
}

void TstProtoKeyNames::literalsAreRecognised_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("plain literal") << QStringLiteral("    connectPush(\"RoomResult.EnterRoomBroadcast\", this);")
                                   << QStringList { QStringLiteral("RoomResult.EnterRoomBroadcast") };
    QTest::newRow("QStringLiteral") << QStringLiteral("key(QStringLiteral(\"BroadcastResult.consumeTipsBroadCast\"))")
                                    << QStringList { QStringLiteral("BroadcastResult.consumeTipsBroadCast") };
    QTest::newRow("two in a line") << QStringLiteral(
        "{\"LiveResult.FleeFightBroadcast\", \"UserResult.stampBroadcast\"}")
                                   << QStringList { QStringLiteral("LiveResult.FleeFightBroadcast"),
                                                    QStringLiteral("UserResult.stampBroadcast") };
    // The scanner must let a wrong name through: sourcePushNamesHaveKeys then looks it up and
    // reports it when it has no key. A scanner that knew the valid names would hide the mistake.
    QTest::newRow("misspelt name still counts") << QStringLiteral("\"RoomResult.EnterRoomBroadcat\"")
                                                << QStringList { QStringLiteral("RoomResult.EnterRoomBroadcat") };
    // Fits the pattern and is dropped by its suffix alone, with "proto" as the part after the dot.
    QTest::newRow("schema file") << QStringLiteral("make(QStringLiteral(\"RoomResult.proto\"), name);")
                                 << QStringList();
    QTest::newRow("include") << QStringLiteral("#include \"VActivityResult.h\"") << QStringList();
    // The opening quote is followed by "got", not by the family, so the pattern fails.
    QTest::newRow("part of a longer text")
        << QStringLiteral("qInfo() << \"got RoomResult.MemberInfo twice\";") << QStringList();
    QTest::newRow("family without Result") << QStringLiteral("\"RoomCmd.enter\"") << QStringList();
    // "Result" by itself has no letter left to stand before the required "Result" ending.
    QTest::newRow("bare Result") << QStringLiteral("\"Result.code\"") << QStringList();
}

void TstProtoKeyNames::literalsAreRecognised()
{
    QFETCH(QString, line);
    QFETCH(QStringList, names);
    // List comparison, so the order within the line is part of what is tested.
    QCOMPARE(pushNamesInLine(line), names);
}

void TstProtoKeyNames::sourcePushNamesHaveKeys()
{
    const QString root = sourceDir() + QStringLiteral("/src");
    QVERIFY2(QDir(root).exists(), qPrintable(root));
    int fileCount = 0;
    const QHash<QString, QString> used = pushNamesInSources(root, &fileCount);
    // Without this an empty or unreadable tree would give no names, hence no missing ones, and the
    // test would pass without having checked anything.
    QVERIFY2(fileCount > 0, "no source file found");

    QStringList missing;
    for (auto it = used.constBegin(); it != used.constEnd(); ++it) {
        if (!m_keys.contains(it.key()))
            missing.append(it.key() + QStringLiteral(" (") + it.value() + QLatin1Char(')'));
    }
    // The hash is walked in no fixed order; sorting makes the message the same from run to run.
    missing.sort();
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("no key for: ") + missing.join(QLatin1String(", "))));
}

// The moc file is included after this because the Q_OBJECT class is declared in a .cpp file, not
// in a header.
CV_TEST_GUILESS_MAIN(TstProtoKeyNames)
#include "tst_protokey.moc"
