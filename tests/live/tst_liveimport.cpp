// The live manager's IM port: the list or model a type names.
#include "CvTestMain.h"
#include "VFollowAnchorInfoModel.h"
#include "VImPort.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VMessageModel.h"
#include "vUserListModel.h"

#include <QTest>

#include <functional>
#include <iterator>

namespace {
struct ModelRow
{
    const char* name;
    // The port's answer and the live manager's own model it must be.
    std::function<QObject*(VLiveMgr*)> asked;
    std::function<QObject*(VLiveMgr*)> expected;
};

QObject* contactList(VLiveMgr* live, int type)
{
    return static_cast<VImPort*>(live)->contactListModel(type);
}

QObject* messages(VLiveMgr* live, int tab)
{
    return static_cast<VImPort*>(live)->messageModel(tab);
}

const ModelRow kModels[] = {
    { "strangers", [](VLiveMgr* l) { return contactList(l, 1); },
      [](VLiveMgr* l) { return l->getStrangerListModel(); } },
    { "friends", [](VLiveMgr* l) { return contactList(l, 2); }, [](VLiveMgr* l) { return l->getFriendListModel(); } },
    { "close friends", [](VLiveMgr* l) { return contactList(l, 3); },
      [](VLiveMgr* l) { return l->getCloseFriendListModel(); } },
    { "groups", [](VLiveMgr* l) { return contactList(l, 4); }, [](VLiveMgr* l) { return l->getGroupListModel(); } },
    { "contact type 0", [](VLiveMgr* l) { return contactList(l, 0); }, [](VLiveMgr*) { return nullptr; } },
    { "contact type 5", [](VLiveMgr* l) { return contactList(l, 5); }, [](VLiveMgr*) { return nullptr; } },
    { "live follows", [](VLiveMgr* l) { return static_cast<QObject*>(static_cast<VImPort*>(l)->followModel(1)); },
      [](VLiveMgr* l) { return l->getLiveFollowAnchorModel(); } },
    { "not-live follows", [](VLiveMgr* l) { return static_cast<QObject*>(static_cast<VImPort*>(l)->followModel(2)); },
      [](VLiveMgr* l) { return l->getUnLiveFollowAnchorModel(); } },
    { "tab 2", [](VLiveMgr* l) { return messages(l, 2); }, [](VLiveMgr* l) { return l->getMessageModelTab2(); } },
    { "tab 5", [](VLiveMgr* l) { return messages(l, 5); }, [](VLiveMgr* l) { return l->getMessageModelTab5(); } },
    { "tab 6", [](VLiveMgr* l) { return messages(l, 6); }, [](VLiveMgr* l) { return l->getMessageModelTab6(); } },
    { "tab 16", [](VLiveMgr* l) { return messages(l, 16); }, [](VLiveMgr* l) { return l->getMessageModelTab16(); } },
    { "tab 17", [](VLiveMgr* l) { return messages(l, 17); }, [](VLiveMgr* l) { return l->getMessageModelTab17(); } },
    { "tab 18", [](VLiveMgr* l) { return messages(l, 18); }, [](VLiveMgr* l) { return l->getMessageModelTab18(); } },
    { "tab 20", [](VLiveMgr* l) { return messages(l, 20); }, [](VLiveMgr* l) { return l->getMessageModelTab20(); } },
    { "tab 21, the others", [](VLiveMgr* l) { return messages(l, 21); },
      [](VLiveMgr* l) { return l->getMessageModelOther(); } },
    { "tab 19", [](VLiveMgr* l) { return messages(l, 19); }, [](VLiveMgr*) { return nullptr; } },
};
} // namespace

class TestLiveImPort : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { VLiveMgr::install(); }
    void cleanup() { VInstanceOwner::resetAll(); }
    void modelOfType_data();
    void modelOfType();
};

void TestLiveImPort::modelOfType_data()
{
    QTest::addColumn<int>("row");
    for (int row = 0; row < int(std::size(kModels)); ++row)
        QTest::newRow(kModels[row].name) << row;
}

void TestLiveImPort::modelOfType()
{
    QFETCH(int, row);
    VLiveMgr* live = VLiveMgr::getInstance();
    QObject* expected = kModels[row].expected(live);
    QCOMPARE(kModels[row].asked(live), expected);
}

CV_TEST_MAIN(TestLiveImPort)
#include "tst_liveimport.moc"
