#pragma once

#include <QString>
#include <QVector>
#include <QWidget>

class QLabel;
class QPushButton;
class QScrollArea;
class QSpacerItem;
struct KxServerResponse;

// The fans-club hover panel of the room's anchor: the count of listed fans,
// a scrolling list of fans rows and the button to the fans-club page.
class vFansShow : public QWidget
{
    Q_OBJECT
public:
    explicit vFansShow(QWidget* parent = nullptr);
    ~vFansShow() override;

    // "FansClubCmd.getFansTopList" for the anchor, then fills the panel; a
    // reply for an anchor asked before the latest request is dropped.
    void requestFansTopList(const QString& anchorId, int limit);
    // The pointer stays where the form has it.
    void setArrowX(int x);

    QString titleText() const;
    QString joinText() const;
    int rowCount() const { return m_rows.size(); }

signals:
    void WidgetShow();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void buildForm();
    void clearRows();
    void fillRows(const KxServerResponse& reply, const QString& anchorId);
    void openFansPage();

    QLabel* label_title = nullptr;
    QLabel* label_name = nullptr;
    QPushButton* pushButton_join = nullptr;
    QScrollArea* scrollArea = nullptr;
    QWidget* scrollAreaWidgetContents = nullptr;
    QVector<QWidget*> m_rows;
    QSpacerItem* m_spacer = nullptr;
    QString m_anchorId;
};
