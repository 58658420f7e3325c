#pragma once

#include "PkBoxInfo.h"

#include <QTimer>
#include <QWidget>

#include <memory>

namespace Ui {
class vPKBoxResult;
}

// The window of an opened PK box: who opened which box and the gift it gave.
// It closes itself ten seconds after it was last shown.
class vPKBoxResult : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kShownMs = 10000;

    explicit vPKBoxResult(QWidget* parent = nullptr);
    ~vPKBoxResult() override;

    void showResult(const PkBoxOpenInfo& info);

    // The line of the opener and the box (rich text, outside values escaped).
    static QString resultText(const QString& elidedName, const QString& boxName);
    QString text() const;
    const QTimer& closeTimer() const { return m_closeTimer; }

private:
    std::unique_ptr<Ui::vPKBoxResult> ui;
    QTimer m_closeTimer;
};
