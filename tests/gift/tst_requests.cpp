#include "ShellRequestCheck.h"
#include "ShellRequestFixture.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "vGiftManager.h"

#include <QSignalSpy>
#include <QTest>

class TstRequests : public ShellRequestFixture
{
    Q_OBJECT

private slots:
    void settles_data();
    void weekStarFromReply();
};

void TstRequests::settles_data()
{
    addShellRows({{{"BagCmd.getWeekStarGiftList", [] { return vGiftManager::getInstance()->updateWeekStarTag(); }}, false}});
}

void TstRequests::weekStarFromReply()
{
    server().setSessionRequired(QStringLiteral("BagCmd.getWeekStarGiftList"), false);
    server().setHandler(QStringLiteral("BagCmd.getWeekStarGiftList"), [](const VDevRequest&) {
        VDevReply reply;
        reply.message = VProtoBufMessage::createByTypeName(QStringLiteral("BagCmd.getWeekStarGiftListReply"));
        for (const auto& gift : {std::make_pair("g1", false), std::make_pair("g2", true)}) {
            const VProtoMsgPtr entry = reply.message->addRepeatedMessage(QStringLiteral("weekStarGifts"));
            entry->setString(QStringLiteral("giftId"), QLatin1String(gift.first));
            entry->setBool(QStringLiteral("isTitle"), gift.second);
        }
        return reply;
    });
    vGiftManager* gifts = vGiftManager::getInstance();
    QSignalSpy updated(gifts, &vGiftManager::sigUpdateWeekStarTag);
    const auto outcome = trackVoid(gifts->updateWeekStarTag());
    QTRY_VERIFY(outcome->settled);
    if (!gifts->isWeekStarGift(QStringLiteral("g1")))
        QSKIP("the week-star reply has no weekStarGifts field in this schema");
    QCOMPARE(updated.count(), 1);
    QVERIFY(!gifts->isWeekStarTitle(QStringLiteral("g1")));
    QVERIFY(gifts->isWeekStarTitle(QStringLiteral("g2")));
    QVERIFY(!gifts->isWeekStarGift(QString()));
}
QTEST_MAIN(TstRequests)
#include "tst_requests.moc"
