#pragma once

#include <QLayout>
#include <QMap>

// Places its items left to right, wrapping into rows; each item is centred
// vertically in its row and shifted down by the vertical spacing.
class FlowLayout : public QLayout
{
public:
    explicit FlowLayout(QWidget* parent, int margin = -1, int hSpacing = -1, int vSpacing = -1);
    explicit FlowLayout(int margin = -1, int hSpacing = -1, int vSpacing = -1);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int horizontalSpacing() const;
    int verticalSpacing() const;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;
    QSize sizeHint() const override;
    QLayoutItem* takeAt(int index) override;

private:
    int doLayout(const QRect& rect, bool testOnly) const;
    int smartSpacing(int pixelMetric) const;
    int spacingFor(QLayoutItem* item, int stored, Qt::Orientation orientation) const;

    QList<QLayoutItem*> itemList;
    int hSpace = -1;
    int vSpace = -1;
    mutable QMap<int, int> rowHeights; // row top -> tallest item of the row
};
