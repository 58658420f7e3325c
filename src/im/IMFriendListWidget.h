#pragma once

#include "IMToolStretch.h"

#include <QHash>
#include <QWidget>

class QScrollArea;
class QVBoxLayout;
class vIMToolBoxChild;

// The scrolling friends page: the contact groups stacked in the order added
// (the widget of id i is the box of group i + 1) and a floating copy of the
// header of the group scrolled under the top edge.
class IMFriendListWidget : public QWidget
{
    Q_OBJECT
public:
    explicit IMFriendListWidget(QWidget* parent = nullptr);
    ~IMFriendListWidget() override;

    void addItemWidget(QWidget* widget);
    void addStretch();

    QScrollArea* scrollArea() const { return m_scrollArea; }
    vIMToolBoxChild* floatingHeader() const { return m_floatingHeader; }
    QWidget* item(int id) const { return m_items.value(id); }

public slots:
    void sltValueChanged(int value);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void moveFloatingHeader();

    QVBoxLayout* m_itemLayout = nullptr;
    QWidget* m_container = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    IMToolStretch m_stretch;
    QHash<int, QWidget*> m_items;
    int m_nextId = 0;
    vIMToolBoxChild* m_floatingHeader = nullptr;
};
