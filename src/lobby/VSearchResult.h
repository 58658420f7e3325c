#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QEvent;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMargins;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class VProtoBufMessage;

// One anchor of a search answer ("dataList" or "locationList"), nickname
// decoded; lives only while the answer is handled.
struct VSearchEntry
{
    QString anchorId;
    QString roomId;
    QString nickName;
    QString headUrl;
    QString headFrameId;
    QString unionId;
    QString location;
};

// The result popup of the lobby search box: live rooms ("    直播间") over
// locations ("    地标"), or the no-result notice. The search box fills and
// sizes it; closed at 0 x 0.
class VSearchResult : public QWidget
{
    Q_OBJECT
public:
    explicit VSearchResult(QWidget* lobby = nullptr);

    // The items of a repeated field of an answer in reply order.
    static QList<VSearchEntry> readEntries(VProtoBufMessage& message, const QString& field);
    // The form of both search popups: the 7 px strip with the triangle
    // pointing at the search box over the rounded background; the
    // background's (empty) column.
    static QVBoxLayout* makePopupFrame(QWidget* popup, QWidget*& strip, QLabel*& pointer, QWidget*& bg);
    // A frameless scroll area without focus or horizontal bar around contents.
    static QScrollArea* makeScrollArea(QWidget* parent, const char* name, QWidget*& contents, const char* contentsName);
    // owner's single child widget_bg (styled background) filling it; the
    // row inside widget_bg (spacing and margins given) is returned.
    static QHBoxLayout* makeBackgroundRow(QWidget* owner, QWidget*& bg, int spacing, const QMargins& margins);
    // The search box's row: a lead spacer, the search icon, the field and
    // the disabled, flat "确定" button, all of the box's height.
    static void makeSearchBoxRow(QHBoxLayout* row, int height, int lead, int editHeight, QLabel*& icon,
                                 QLineEdit*& edit, QPushButton*& go);
    // The open popup has a width above 0.
    bool isOpen() const { return width() > 0; }

    // The form, as its Designer names it.
    QWidget* widget_sanjiaoarea = nullptr;
    QLabel* label_sanjiao = nullptr;
    QWidget* widget_bg = nullptr;
    QLabel* label = nullptr;
    QScrollArea* scrollArea_searchResult = nullptr;
    QWidget* scrollAreaWidgetContents_searchResult = nullptr;
    QLabel* label_2 = nullptr;
    QScrollArea* scrollArea_area = nullptr;
    QWidget* scrollAreaWidgetContents_area = nullptr;
    QWidget* widget_noFind = nullptr;
    QLabel* label_noFindIcon = nullptr;
    QLabel* label_noFindContent = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static QWidget* makePointerStrip(QWidget* popup, QLabel*& label);
    void buildForm();
    void buildNoFind();
};
