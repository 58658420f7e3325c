// The fans-club row: medal stage and intimacy texts, the ordinary and the
// custom medal looks, the nickname and medal name as text, the head and
// custom medal pictures of the local server; and the red-envelope label tables.
#include "BroGroupFixture.h"
#include "CvResources.h"
#include "CvTestMain.h"
#include "vFansItemr.h"
#include "VProtoBufMessage.h"
#include "vRedEnvelopeLabels.h"

#include <QLabel>
#include <QPixmap>
#include <QTest>

namespace {

VProtoMsgPtr fan(int level, bool custom, bool customGiven = true)
{
    VProtoMsgPtr entry = VProtoBufMessage::createByTypeName(QStringLiteral("FansClubCmd.FansTopEntry"));
    entry->setString(QStringLiteral("nickName"), QStringLiteral("<b>小明</b>"));
    entry->setString(QStringLiteral("medalName"), QStringLiteral("<i>华子</i>"));
    entry->setString(QStringLiteral("headUrl"), QStringLiteral("avatar/10001"));
    entry->setString(QStringLiteral("customMedalIcon"), QStringLiteral("app/images/fans/custom_medal.png"));
    entry->setInt32(QStringLiteral("level"), level);
    entry->setInt32(QStringLiteral("intimacySum"), 136000);
    if (customGiven)
        entry->setBool(QStringLiteral("isCustomMedal"), custom);
    return entry;
}

} // namespace

class TstFansItemr : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void medalStage_data();
    void medalStage();
    void intimacyText_data();
    void intimacyText();
    void ordinaryMedal();
    void customMedal_data();
    void customMedal();
    void picturesFromServer();

    void envelopeLabels_data();
    void envelopeLabels();
};

void TstFansItemr::initTestCase()
{
    QCOMPARE(cv::resourcesAnchor(), 1);
}

void TstFansItemr::cleanup()
{
    VInstanceOwner::resetAll();
}

void TstFansItemr::medalStage_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("stage");
    const QList<QPair<int, int>> rows { { 0, 1 },  { 1, 1 },  { 5, 1 },  { 6, 2 },  { 10, 2 }, { 11, 3 }, { 16, 4 },
                                        { 21, 5 }, { 25, 5 }, { 26, 6 }, { 29, 6 }, { 30, 7 }, { 100, 7 } };
    for (const auto& row : rows)
        QTest::addRow("level %d", row.first) << row.first << row.second;
}

void TstFansItemr::medalStage()
{
    QFETCH(int, level);
    QFETCH(int, stage);
    QCOMPARE(vFansItemr::medalStage(level), stage);
}

void TstFansItemr::intimacyText_data()
{
    QTest::addColumn<qint64>("intimacy");
    QTest::addColumn<QString>("text");
    QTest::newRow("below ten thousand") << qint64(9999) << "9999";
    QTest::newRow("ten thousand") << qint64(10000) << "1.0w";
    QTest::newRow("one decimal") << qint64(136000) << "13.6w";
    QTest::newRow("rounded up") << qint64(99999) << "10.0w";
    QTest::newRow("negative") << qint64(-20000) << "-20000";
    QTest::newRow("zero") << qint64(0) << "0";
}

void TstFansItemr::intimacyText()
{
    QFETCH(qint64, intimacy);
    QFETCH(QString, text);
    QCOMPARE(vFansItemr::intimacyText(intimacy), text);
}

// The heart and plate of the stage, the level as the heart's text, no digit
// pictures; the server's texts as text.
void TstFansItemr::ordinaryMedal()
{
    vFansItemr row;
    row.setFansData(fan(0, false));
    QCOMPARE(child<QLabel>(&row, "label_lev")->text(), QStringLiteral("0"));
    QVERIFY(child<QLabel>(&row, "label_lev")->styleSheet().contains(QStringLiteral(":/fans/fans/ic_x1.png")));
    QVERIFY(child<QLabel>(&row, "label_anchor")->styleSheet().contains(QStringLiteral(":/fans/fans/ic_fsxz1.png")));
    QCOMPARE(child<QLabel>(&row, "label_anchor")->text(), QStringLiteral("<i>华子</i> "));
    QCOMPARE(child<QLabel>(&row, "label_anchor")->textFormat(), Qt::PlainText);
    QCOMPARE(child<QLabel>(&row, "label_name")->text(), QStringLiteral("<b>小明</b>"));
    QCOMPARE(child<QLabel>(&row, "label_name")->textFormat(), Qt::PlainText);
    QCOMPARE(child<QLabel>(&row, "label_val")->text(), QStringLiteral("13.6w"));
    QVERIFY(child<QLabel>(&row, "label_ge")->isHidden());
    QVERIFY(child<QLabel>(&row, "label_shi")->isHidden());
    // A name longer than its label ends in "…" and fits.
    const QString longName = QStringLiteral("一个比标签宽得多的粉丝昵称一个比标签宽得多的粉丝昵称");
    VProtoMsgPtr entry = fan(0, false);
    entry->setString(QStringLiteral("nickName"), longName);
    row.setFansData(entry);
    const QLabel* name = child<QLabel>(&row, "label_name");
    QVERIFY(name->text().endsWith(QChar(0x2026)));
    QVERIFY(name->fontMetrics().horizontalAdvance(name->text()) <= name->width());
}

void TstFansItemr::customMedal_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("given");
    QTest::addColumn<QString>("tens");
    QTest::addColumn<QString>("units");
    QTest::newRow("one digit") << 7 << true << ""
                               << "sz_7.png";
    QTest::newRow("two digits") << 25 << true << "sz_2.png"
                                << "sz_5.png";
    QTest::newRow("no isCustomMedal: custom") << 30 << false << "sz_3.png"
                                              << "sz_0.png";
    QTest::newRow("three digits: a tens picture the resources lack") << 105 << true << "sz_10.png"
                                                                     << "sz_5.png";
}

// The level in digit pictures over an empty heart; the plate of the stage.
void TstFansItemr::customMedal()
{
    QFETCH(int, level);
    QFETCH(bool, given);
    QFETCH(QString, tens);
    QFETCH(QString, units);
    vFansItemr row;
    row.show();
    row.setFansData(fan(level, true, given));
    QCOMPARE(child<QLabel>(&row, "label_lev")->text(), QString());
    const QString plate = QStringLiteral("ic_fsxz%1.png").arg(vFansItemr::medalStage(level));
    QVERIFY(child<QLabel>(&row, "label_anchor")->styleSheet().contains(plate));
    QVERIFY(child<QLabel>(&row, "label_ge")->isVisible());
    QVERIFY(child<QLabel>(&row, "label_ge")->styleSheet().contains(units));
    QCOMPARE(child<QLabel>(&row, "label_shi")->isVisible(), !tens.isEmpty());
    if (!tens.isEmpty())
        QVERIFY(child<QLabel>(&row, "label_shi")->styleSheet().contains(tens));
}

// The head image as a disc and the custom medal over the heart, both from
// the server's picture route.
void TstFansItemr::picturesFromServer()
{
    BroGroupFixture fixture;
    QVERIFY(fixture.start());
    {
        vFansItemr row;
        row.setFansData(fan(12, true));
        QTRY_VERIFY_WITH_TIMEOUT(!child<QLabel>(&row, "label_img")->pixmap(Qt::ReturnByValue).isNull(),
                                 BroGroupFixture::kWaitMs);
        QCOMPARE(child<QLabel>(&row, "label_img")->pixmap(Qt::ReturnByValue).size(), QSize(36, 36));
        QTRY_VERIFY_WITH_TIMEOUT(!child<QLabel>(&row, "label_lev")->pixmap(Qt::ReturnByValue).isNull(),
                                 BroGroupFixture::kWaitMs);
        QVERIFY(child<QLabel>(&row, "label_lev")->hasScaledContents());
    }
    fixture.stop();
}

void TstFansItemr::envelopeLabels_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("edition");
    const QString dialog = QStringLiteral(":/BroGroup/BroGroup/redEnvelope/dialog/");
    QTest::newRow("0") << 0 << ""
                       << ""
                       << "";
    QTest::newRow("1") << 1 << "" << dialog + "hbtc_cy.png"
                       << "成员版";
    QTest::newRow("2") << 2 << "手慢没了" << dialog + "hbtc_xy.png"
                       << "炫耀版";
    QTest::newRow("3") << 3 << "" << dialog + "hbtc_qsj.png"
                       << "全世界版";
    QTest::newRow("4") << 4 << "超过24小时不能抢啦"
                       << ""
                       << "";
}

// Status texts by envelope status, frame pictures and edition names by
// envelope type; every picture named is in the resources.
void TstFansItemr::envelopeLabels()
{
    QFETCH(int, key);
    QFETCH(QString, status);
    QFETCH(QString, picture);
    QFETCH(QString, edition);
    QCOMPARE(vRedEnvelopeLabels::statusText(key), status);
    QCOMPARE(vRedEnvelopeLabels::dialogPicture(key), picture);
    QCOMPARE(vRedEnvelopeLabels::editionName(key), edition);
    if (!picture.isEmpty())
        QVERIFY(!QPixmap(picture).isNull());
}

CV_TEST_MAIN(TstFansItemr)
#include "tst_fansitemr.moc"
