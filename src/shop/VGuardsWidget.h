#pragma once

#include "VFansGroupDelegate.h"

#include <QString>
#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QListView;
class QMyLabel;
class QPushButton;

// The room's guard panel ("我的守护团"): the current anchor's guard group
// (name, member count), its guards page by page, the button to the
// purchase card, and the anchor's rename of the group in place.
class VGuardsWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VGuardsWidget(QWidget* parent = nullptr);
    ~VGuardsWidget() override;

    // Shows the empty-list area over the list.
    void showOpenGuard();
    QWidget* openGuardArea() const;
    // Points the arrow at the guard button: it moves to (x, 0).
    void moveIndicator(int x);
    QLabel* indicator() const;
    QString groupName() const { return m_groupName; }
    bool isPageLoading() const { return m_pageLoading; }

public slots:
    // The next page of guards once the list's scroll bar reaches its end.
    void sltGetFansList(int value);
    // The live manager's sigExistGuards: the list has rows.
    void sltExistGuards();

signals:
    // The pointer entered the panel.
    void WidgetShow();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void buildForm();
    void guardDataUpdated(int flag);
    void startRename();
    void endEdit();
    void rename(const QString& name);

    VFansGroupDelegate delegate;
    struct Form;
    std::unique_ptr<Form> ui;
    QMyLabel* nameLabel = nullptr;
    QLineEdit* nameEdit = nullptr;
    QString m_groupName;
    bool m_pageLoading = false;
};
