#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;
struct KxServerResponse;

// Result popup of the headline: the award line and the winners' names, as text.
class vHeadlineWebResult : public QWidget
{
    Q_OBJECT
public:
    explicit vHeadlineWebResult(QWidget* parent = nullptr);
    ~vHeadlineWebResult() override;

    // "HeadLineCmd.getParticipateResultInfo" for the target; a result shows the popup.
    void requestResult(const QString& targetId, bool awarded);

    QString resultText() const;
    QStringList rankNames() const { return m_rankNames; }
    // The award picture's address, only from the image server.
    QString imageUrl() const { return m_imageUrl; }

private:
    void showResultReply(const KxServerResponse& reply);

    QLabel* m_labelText = nullptr;
    QStringList m_rankNames;
    QString m_imageUrl;
};
