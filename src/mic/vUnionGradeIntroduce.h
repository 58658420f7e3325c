#pragma once

#include <QWidget>

class QWebEngineView;

// The help page of the anchor levels "主播等级介绍", loaded on every show.
class vUnionGradeIntroduce : public QWidget
{
    Q_OBJECT
public:
    explicit vUnionGradeIntroduce(QWidget* parent = nullptr);

    // The help page address with the local table versions and the common
    // page parameters.
    static QUrl helpPageUrl();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWebEngineView* webEngineView = nullptr;
};
