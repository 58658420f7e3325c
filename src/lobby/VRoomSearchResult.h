#pragma once

#include <QWidget>

class QLabel;
class QScrollArea;

// The popup of the in-room search box: the rows, or the no-result notice.
// Closed at 0 x 0.
class VRoomSearchResult : public QWidget
{
    Q_OBJECT
public:
    explicit VRoomSearchResult(QWidget* parent = nullptr);

    bool isOpen() const { return width() > 0; }

    // The form, as its Designer names it.
    QWidget* widget_sanjiaoarea = nullptr;
    QLabel* label_sanjiao = nullptr;
    QWidget* widget_bg = nullptr;
    QScrollArea* scrollArea_searchResult = nullptr;
    QWidget* scrollAreaWidgetContents_searchResult = nullptr;
    QWidget* widget_noFind = nullptr;
    QLabel* label_noFindIcon = nullptr;
    QLabel* label_noFindContent = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildNoFind();
};
