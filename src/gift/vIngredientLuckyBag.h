#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

class QLabel;
class QListWidget;
class QPushButton;
class QWidget;
class VProtoBufMessage;
class vIngredientLuckyBagCell;

// What the ingredient lucky-bag popups share: the bag ids the server lists,
// the bag's gift cells with their up marks, the two counts (0 to 10, stored on
// the server at every change), the help bubble, the daily tip once a server
// day per bag and the gift info card. It works on the popup's form children
// by their object names.
class vIngredientLuckyBag : public QObject
{
    Q_OBJECT
public:
    struct Look
    {
        QString iniFile = QStringLiteral("luckyToday.ini");
        // The count groups: label_<name>Num, pushButton_<name>Add, pushButton_<name>Subtract.
        QString left = QStringLiteral("sunlight");
        QString right = QStringLiteral("water");
        // Cells 64 wide for 3 gifts, 39 for 5, else 36, with a fixed width.
        bool widenCells = false;
        // Items not selectable and a list without focus.
        bool lockedItems = false;
        std::function<vIngredientLuckyBagCell*(QWidget* parent)> makeCell;
        // The info card's description; unset: the gift table's.
        std::function<QString(const QString& giftId)> describe;
    };

    vIngredientLuckyBag(QWidget* popup, Look look);

    // Asks the server for the special bag ids.
    void requestBagIds();
    bool isListed(const QString& bagId) const { return m_specialBagIds.contains(bagId); }
    QStringList specialBagIds() const { return m_specialBagIds; }
    QString currentBagId() const { return m_currentBagId; }

    // Hides the info card and the help bubble; the bag becomes current.
    void prepare(const QString& bagId);
    // The daily tip, then the bag's gifts; the popup shows with them.
    void open(const QString& bagId);
    void setSunValue(int value, bool send);
    void setWaterValue(int value, bool send);
    // Refreshes the counts and up marks; hides the popup for a bag no longer listed.
    void requestGiftList(const QString& bagId);
    void markTipShown(const QString& bagId);
    // Today on the server clock, "yyyy-MM-dd".
    static QString serverToday();
    // The bags of the mid-autumn popup, which the other popups leave to it.
    static QStringList midAutumnBagIds();

public slots:
    void sltOpenGfitToast(QString giftId);
    void sltOpenToast();
    void sltClostGiftInfoWidget();
    void sltCloseToast();
    void sltCloseWidgetToast();

private:
    struct Count
    {
        QLabel* number = nullptr;
        QPushButton* add = nullptr;
        QPushButton* subtract = nullptr;
    };

    Count countNamed(const QString& name) const;
    void connectCount(const Count& count, const std::function<void(int, bool)>& set);
    static int shownValue(const Count& count);
    static void showValue(const Count& count, int value);
    void sendCounts();
    void showDailyTip(const QString& bagId);
    void rebuildList(VProtoBufMessage& reply);
    void refreshMarks(VProtoBufMessage& reply);
    void takeCounts(VProtoBufMessage& reply);

    QWidget* m_popup;
    Look m_look;
    QListWidget* m_list;
    QLabel* m_toast;
    QWidget* m_giftInfo;
    QWidget* m_tip;
    Count m_left;
    Count m_right;
    QTimer m_toastTimer;
    QString m_currentBagId;
    QStringList m_specialBagIds;
    QString m_infoGiftId;
    QTimer m_tipTimer;
};
