#pragma once

#include <QVector>
#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;
struct KxServerResponse;

// The fans-club popup of the room's anchor: the count of listed fans, a
// scrolling list of them and the join button.
class vFansShow : public QWidget
{
    Q_OBJECT
public:
    explicit vFansShow(QWidget* parent = nullptr);

    // "FansClubCmd.getFansTopList" for the anchor, then fills the popup.
    void requestFansTopList(const QString& anchorId, int limit);
    // The popup has no arrow; kept for its callers.
    void setArrowX(int x);

    QString titleText() const;
    QString joinText() const;
    int rowCount() const { return m_rows.size(); }

signals:
    void WidgetShow();

protected:
    void enterEvent(QEvent* event) override;

private:
    void fillRows(const KxServerResponse& reply, const QString& anchorId);

    QLabel* m_title = nullptr;
    QPushButton* m_join = nullptr;
    QVBoxLayout* m_rowsLayout = nullptr;
    QVector<QWidget*> m_rows;
};
