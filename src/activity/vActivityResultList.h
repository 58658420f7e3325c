#pragma once

#include "vActivityResultPopup.h"

#include <QStringList>

class QAbstractItemDelegate;
class QLabel;
class QListView;
class QPushButton;
class QStackedWidget;
class RedEnvelopeRainDataModel;

// What the activity result list popups add: the result picture (label), the
// result line (label_text), the ranking (listView on page_listView) or the
// empty notice (label_default on page_no) and the close button; the timed
// form closes by the timer; only the top band drags.
class vActivityResultList : public vActivityResultPopup
{
    Q_OBJECT
public:
    static constexpr int kDragBand = 86;

    ~vActivityResultList() override;

    bool isTimedForm() const { return m_timedForm; }
    // Whether the empty notice shows instead of the ranking.
    bool showsNoWinner() const;
    QString resultText() const;
    QListView* listView() const { return m_list; }
    // The nick names of the bound ranking's rows; empty while the notice shows.
    QStringList shownNames() const;

    // Appends {userId, avatar file, nickName, 0} to ranking; a picture
    // address of the server (icon) becomes the user's avatar address, whose
    // file is fetched when missing and repaints the row when it comes.
    static void appendRankRow(RedEnvelopeRainDataModel* ranking, const QString& userId, const QString& nickName,
                              const QString& icon);

protected:
    vActivityResultList(QWidget* parent, const char* formName, const QSize& size);

    void buildResultText(const QRect& geometry, const QString& style);
    // The pages at geometry with the list's and the notice's styles.
    void buildPages(const QRect& geometry, const QString& listStyle, const QString& noticeStyle);
    // The ranking model on the list, painted by delegate; the notice page
    // when the model has no rows.
    void bindList(RedEnvelopeRainDataModel* model, QAbstractItemDelegate* delegate);

    QLabel* m_label = nullptr;
    QLabel* m_labelText = nullptr;
    QStackedWidget* m_pages = nullptr;
    QListView* m_list = nullptr;
    QLabel* m_default = nullptr;
    QPushButton* m_close = nullptr;
    bool m_timedForm = false;
};
