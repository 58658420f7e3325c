#pragma once

#include "BroContributorInfo.h"
#include "VDialogDrag.h"

#include <QObjectCleanupHandler>
#include <QWidget>

class QLabel;
class QPushButton;
class QScrollArea;
class QSpacerItem;
class QVBoxLayout;
class VImageLabel;
class vLineLabel;

// One contributor row of the level-up poster.
class VBroMemerItem : public QWidget
{
    Q_OBJECT
public:
    explicit VBroMemerItem(QWidget* parent = nullptr);

    void setMemberInfo(const BroContributorInfo& info);

private:
    QLabel* label_index = nullptr;
    VImageLabel* label_logo = nullptr;
    QLabel* label_title = nullptr;
    vLineLabel* label_name = nullptr;
    QLabel* label_exp = nullptr;
};

// The frameless level-up poster of a brothers group: the new level's
// picture, the contributors of the level left and the greeting button.
class VBrotherUpWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VBrotherUpWidget(QWidget* parent = nullptr);
    ~VBrotherUpWidget() override;

    // Shows the poster of level and loads the contributors of beforeLevel.
    void requestContributingList(const QString& broGroupId, int beforeLevel, int level);
    QString broGroupId() const { return m_broGroupId; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void buildForm();
    void showContributors(const QList<BroContributorInfo>& contributors);
    void sendGreeting();

    QWidget* widget = nullptr;
    QScrollArea* scrollArea = nullptr;
    QWidget* scrollAreaWidgetContentsMemer = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QPushButton* pushButton_bless = nullptr;
    QPushButton* pushButton_close = nullptr;
    QObjectCleanupHandler m_rows;
    QSpacerItem* m_spacer = nullptr;
    VDialogDrag m_drag;
    QString m_broGroupId;
};
