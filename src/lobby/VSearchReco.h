#pragma once

#include "stRecoHistory.h"

#include <QList>
#include <QString>
#include <QWidget>

class QEvent;
class QLabel;
class QScrollArea;
struct VSearchEntry;

// The recommendation popup of the lobby search box while its text is empty:
// "历史记录" (the three recent searches, newest first) over "热门搜索". It
// keeps the recent searches, stored per user in the live manager's
// "CvsettingTemp.ini"; the search box fills and sizes it; closed at 0 x 0.
class VSearchReco : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSlots = 3;

    explicit VSearchReco(QWidget* lobby = nullptr);

    // Reads the stored history into the slots; only the first call does.
    void loadRecoHistory();
    // Slot 1 (the newest) to kSlots; an empty record outside.
    stRecoHistory recoHistory(int slot) const;
    bool isOpen() const { return width() > 0; }

    // A nickname holding "%" decoded from the percent-encoding of its UTF-8
    // bytes; any other text as it is.
    static QString decodedNickName(const QString& nickName);

    // The form, as its Designer names it.
    QWidget* widget_sanjiaoarea = nullptr;
    QLabel* label_sanjiao = nullptr;
    QWidget* widget_bg = nullptr;
    QScrollArea* scrollArea_searchResult = nullptr;
    QWidget* scrollAreaWidgetContents_searchResult = nullptr;
    QWidget* widget_title_history = nullptr;
    QLabel* label_title_history = nullptr;
    QWidget* widget_title_hot = nullptr;
    QLabel* label_title_hot = nullptr;

public slots:
    // Records a search as the newest; an anchor already kept moves up.
    void sltSaveRecoHistory(stRecoHistory recoHistory);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void writeSlot(const QString& userId, int slot);
    // A recent-search row's anchor: its current nickname and pictures.
    void refreshFromSearch(const stRecoHistory& rec);
    void applyFreshEntry(const stRecoHistory& rec, const QList<VSearchEntry>& entries);

    bool m_loaded = false;
    stRecoHistory m_slots[kSlots];
};
