#pragma once

#include "CvLiveDouble.h"
#include "stEnterRoom.h"

#include <QList>
#include <QStringList>

#include <tuple>

class vUserListModel;

// The live ports as the IM tests need them: the room entries and browser
// pages asked for in full, and the blocked users and contact lists the test
// hands out (a list of group type 1 ... 4; null when unset).
class ImLiveDouble : public CvLiveDouble
{
public:
    QList<stEnterRoom> entered;
    QList<std::tuple<QString, bool, bool>> browsed; // url, half, toast visible
    QStringList blocked;
    vUserListModel* contactLists[4] = {};

    void enterRoomByPanel(const stEnterRoom& entry) override
    {
        CvLiveDouble::enterRoomByPanel(entry);
        entered << entry;
    }
    void openBrowser(const QString& url, bool half = false, bool toastVisible = false) override
    {
        CvLiveDouble::openBrowser(url, half, toastVisible);
        browsed.append({ url, half, toastVisible });
    }
    QStringList blackFriendIds() override
    {
        CvLiveDouble::blackFriendIds();
        return blocked;
    }
    vUserListModel* contactListModel(int groupType) override
    {
        CvLiveDouble::contactListModel(groupType);
        return groupType >= 1 && groupType <= 4 ? contactLists[groupType - 1] : nullptr;
    }
};
