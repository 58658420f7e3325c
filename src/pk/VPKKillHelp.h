#pragma once

#include "VDialogDrag.h"

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class VPKKillHelp;
}
class QMouseEvent;
class QShowEvent;

// The draggable rules window of the kill moment; the kill state's duration
// comes from the public configuration.
class VPKKillHelp : public QDialog
{
    Q_OBJECT
public:
    explicit VPKKillHelp(QWidget* parent = nullptr);
    ~VPKKillHelp() override;
    QString rulesText() const;

public slots:
    void sltUpdatePublicConfig();

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::unique_ptr<Ui::VPKKillHelp> ui;
    QString m_template;
    VDialogDrag m_drag;
};
