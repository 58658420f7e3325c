#pragma once

#include "MessageInfo.h"

#include <QPoint>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <memory>

class QVBoxLayout;
class VMessageModel;

namespace Ui {
class VMessageWarn;
}

// The list window of one notice category of the message centre, by tab type:
// the rows of the live manager's model of the tab (request items with time
// headers, or template items for 16/17/18), a further page of 10 when the
// list is scrolled to its end, a draggable title strip. Closing only hides.
class VMessageWarnWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VMessageWarnWidget(int type, QWidget* parent = nullptr);
    ~VMessageWarnWidget() override;

    const Ui::VMessageWarn& form() const { return *ui; }
    int tabType() const { return m_tabType; }
    bool isLoading() const { return m_loading; }
    // The time headers and items in list order.
    const QVector<QWidget*>& rowWidgets() const { return m_rows; }

    void setTabType(const int& type);
    // Append the rows of the tab's model after the first from notices.
    void setFriendWidgetValue(int from);
    void setUnionWidgetValue(int from);
    void setGroupWidgetValue(int from);
    void setBrogroupWidgetValue(int from);
    void setUserSafeWidgetValue(int from);
    void setSysWidgetValue(int from);
    void clearItems();

public slots:
    void sltGetMessageList(int value);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void initTitle();
    void appendWarnRows(int tab, int from);
    bool refreshCopy(VMessageModel* model);
    void addRow(QWidget* row);
    void emitCompletion(int count);
    void sltSysPageDone(int from);
    void openProgramPreview();
    void openNobleButler();

    std::unique_ptr<Ui::VMessageWarn> ui;
    QPoint m_dragOffset;
    bool m_pressed = false;
    int m_tabType = 0;
    QVBoxLayout* m_listLayout = nullptr;
    QStringList m_timeHeaders;
    bool m_loading = true;
    QVector<MessageInfo> m_notices;
    QVector<QWidget*> m_rows;
    // Set while this window announces its own completed page: the template
    // tabs share one completion signal, which other windows' pages also send.
    bool m_ownCompletion = false;
};
