#pragma once

#include "vFestivalLuckyBagBase.h"

#include <QMargins>
#include <QString>
#include <QStringList>
#include <QTimer>

class QCloseEvent;
struct KxServerResponse;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStackedWidget;

// The collection-value lucky bags of the gift panel: each bag sent adds to a
// collection value, and a full value makes the next bag open a guaranteed
// gift. A popup shows a bag's contents ("listGiftDescByLuckyBagId") and its
// value ("getProgressByLuckyBagId") for the ids the server offers
// ("getLuckyBagGiftIds"); a send refreshes the value one second later. The
// popups differ in the ids they serve, their form and what a reply shows.
class vCollectionLuckyBagBase : public vFestivalLuckyBagBase
{
    Q_OBJECT
public:
    bool containsLuckyId(const QString& luckyId) const override;
    void showLuckyBag(const QString& luckyId) override;
    void startCountdown(const QString& luckyId) override;
    void requestLuckyBagIds() override;
    // Tests: the popup serves, and the server offers, exactly these ids.
    void setLuckyBagIds(const QStringList& ids) override;
    QString currentLuckyId() const override { return m_currentLuckyId; }
    bool isCounting() const override { return m_countdownTimer.isActive(); }
    QString countdownLuckyId() const { return m_countdownLuckyId; }
    QStringList serverLuckyIds() const { return m_serverLuckyIds; }

    void requestGiftDesc(QString luckyId);
    void requestProgress(QString luckyId);

    // The bar's value for threshold and progress; with no threshold the bar
    // counts to 100 and is empty or full.
    static int progressValue(qint64 threshold, qint64 progress);
    static int progressMaximum(qint64 threshold, qint64 progress);

protected:
    // The children every form of the family has; the pages, the list and the
    // stack stay null in a form with one view.
    struct Form
    {
        QWidget* bar = nullptr;
        QWidget* prompt = nullptr;
        QLabel* rules = nullptr;
        QPushButton* closeButton = nullptr;
        QLabel* bagIcon = nullptr;
        QLabel* proName = nullptr;
        QLabel* proNum = nullptr;
        QLabel* proIcon = nullptr;
        QLabel* normalIcon = nullptr;
        QLabel* normalName = nullptr;
        QProgressBar* progressBar = nullptr;
        QWidget* quest = nullptr;
        QPushButton* questButton = nullptr;
        QStackedWidget* stack = nullptr;
        QWidget* pageNormal = nullptr;
        QWidget* pageCollection = nullptr;
        QListWidget* list = nullptr;
    };

    // The children of a form with a contents page and a collection page.
    template <typename UiForm> static Form twoPageForm(UiForm* ui)
    {
        return { ui->widget,           ui->widget_prompt,       ui->label,
                 ui->pushButton_close, ui->label_luckBagIcon,   ui->label_proName,
                 ui->label_proNum,     ui->label_proIcon,       ui->label_normalIcon,
                 ui->label_normalName, ui->progressBar_proGift, ui->widget_quest,
                 ui->pushButton_quest, ui->stackedWidget,       ui->page_normal,
                 ui->page_collection,  ui->listWidget };
    }

    explicit vCollectionLuckyBagBase(QWidget* parent, const QStringList& servedIds = {});
    // After setupUi: connects the buttons and the refresh timer; a form with
    // pages starts on the contents page with its list flowing left to right.
    void bindForm(const Form& form);
    const Form& form() const { return m_form; }

    // Who the gates let through: showLuckyBag and the contents request, the
    // progress request.
    virtual bool servesBag(const QString& luckyId) const;
    virtual bool servesProgress(const QString& luckyId) const { return servesBag(luckyId); }
    // What a reply shows, once contentGiftIds or the bar are set.
    virtual void contentsArrived(const QString& luckyId) = 0;
    virtual void progressArrived(int value, qint64 progress, qint64 threshold) = 0;
    // The guaranteed gift's shown name, elided as its label shows it.
    virtual void guaranteedNameShown(const QString& elided) { Q_UNUSED(elided) }
    // Whether a reply without a message is logged.
    virtual bool logsEmptyReply() const { return false; }

    // The contents as list items of the given width hint.
    void fillContentList(int widthHint, const QMargins& margins, bool compact);
    void setBarStyle(const QString& styleSheet);
    // The page shown and the question mark's visibility.
    void showPage(QWidget* page);
    void showQuestForLink(const QString& luckyId);
    // The info line of a progress reply.
    static void logProgress(int value, qint64 progress, qint64 threshold);
    void closeEvent(QCloseEvent* event) override;

    QString m_currentLuckyId;
    QStringList m_serverLuckyIds;
    QStringList m_contentGiftIds;
    QString m_countdownLuckyId;
    QTimer m_countdownTimer;
    QStringList m_servedLuckyIds;

private slots:
    void sltOpenToast();
    void sltCloseToast();
    void sltUpdateTimerOuttime();

private:
    // False for a refused reply (rejected) or one without a message (logged when asked).
    bool replyUsable(const KxServerResponse& reply, const char* command) const;
    void setLuckyBagIcon(const QString& giftId);
    void updateCollectionGifts(const QString& otherId, const QString& guaranteedId);
    void openBagPage();

    void setListMargins(const QMargins& margins);

    Form m_form;
};
