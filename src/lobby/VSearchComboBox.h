#pragma once

#include "stRecoHot.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QEvent;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class VAnchorMicListItem;
class VAnchorMicListItemLocation;
class VProtoBufMessage;
class VSearchReco;
class VSearchResult;
struct VSearchEntry;

// The anchor search box of the lobby. Every edit searches at once (digits
// straight away, other text after the sensitive-word check) and fills the
// result popup; an empty text opens the recommendation popup with the recent
// and hot searches. Only the answer for the text still typed is shown.
class VSearchComboBox : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 238;
    static constexpr int kRowHeight = 41;
    static constexpr int kSensitiveSource = 2030;
    static constexpr int kMaxHotRows = 3;

    explicit VSearchComboBox(QWidget* lobby = nullptr);

    void setSearchPopups(VSearchResult* result, VSearchReco* reco);
    VSearchResult* resultPopup() const { return m_result; }
    VSearchReco* recoPopup() const { return m_reco; }

    // The rows of the last answer and recommendation, in order.
    QList<VAnchorMicListItem*> liveRows() const;
    QList<VAnchorMicListItemLocation*> locationRows() const;
    QList<VAnchorMicListItem*> historyRows() const;
    QList<VAnchorMicListItem*> hotRows() const;

    // The form, as its Designer names it.
    QHBoxLayout* horizontalLayout = nullptr;
    QWidget* widget_bg = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QLabel* label_search = nullptr;
    QLineEdit* lineEdit_search = nullptr;
    QPushButton* pushButton_go = nullptr;

signals:
    void sigRealTimeSearch(QString strSearch);
    void sigRealTimeReco(QString strSearch);

public slots:
    void sltEverybodySearch();
    void sltTextChanged(QString text);
    void sltRealTimeSearch(QString strSearch);
    void sltPushButtonGo();
    void sltRealTimeReco(QString strSearch);
    void sltShowRecoHot(QList<stRecoHot> listRecoHot);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void connectLiveManager();
    // Search.
    void checkThenSearch(const QString& keyword, QVBoxLayout* layout);
    void searchAnchor(const QString& keyword, QVBoxLayout* layout);
    void showSearchAnswer(VProtoBufMessage& message, QVBoxLayout* layout);
    int addLiveRows(const QList<VSearchEntry>& entries, QVBoxLayout* layout);
    int addLocationRows(const QList<VSearchEntry>& entries);
    // The valid entries as search rows in layout, each recording its search.
    template <class Row, class Fill>
    int addSearchRows(const QList<VSearchEntry>& entries, QVBoxLayout* layout, QList<QPointer<Row>>& rows, Fill fill);
    // True for a continuation of a text no longer typed.
    bool isStale(const QString& keyword) const;
    void showNoResult();
    void layoutResult(int liveCount, int locationCount);
    void clearResultRows();
    void hideSearch();
    // Recommendation.
    void showRecoHistory(QVBoxLayout* layout);
    void requestRecoHot(QVBoxLayout* layout);
    void resizeRecoPopup();
    void clearRecoRows();
    VAnchorMicListItem* newRecoRow(QWidget* parent, const QString& anchorId, const QString& nickName,
                                   const QString& headUrl, const QString& headFrameId, bool fromHistory);
    // Puts a popup 4 px under the box, left edges aligned.
    void placePopup(QWidget* popup) const;
    void focusSearch();

    QPointer<VSearchResult> m_result;
    QPointer<VSearchReco> m_reco;
    QList<QPointer<VAnchorMicListItem>> m_liveRows;
    QList<QPointer<VAnchorMicListItemLocation>> m_locationRows;
    QList<QPointer<VAnchorMicListItem>> m_historyRows;
    QList<QPointer<VAnchorMicListItem>> m_hotRows;
};
