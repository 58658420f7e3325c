#pragma once

#include <QString>
#include <QStringList>

class VDevServer;
struct VDevModuleRows;
struct VDevReply;
struct VDevRequest;

// The word filter "SensitiveWordCmd.sensitiveWordFilter" of the demo data
// (sensitivewords.json: "masked" and "refused" words). A masked word comes
// back as one star per character with code 1; a text with a refused word is
// answered 4008 with its starred form, which only the sender sees. The IM
// endpoint refuses room lines that still hold one of the words. An account in
// chat safe mode is answered VDevSafeChatCommands::kChatSafeMode.
class VDevSensitiveWords
{
public:
    static constexpr int kRefused = 4008;

    // false keeps the words.
    bool load(const QString& path);
    // The text with every word of both lists starred.
    QString masked(const QString& text) const;
    bool isRefused(const QString& text) const;
    VDevReply answer(const VDevRequest& request) const;

    // The filter with the words of the demo data and its command.
    static VDevModuleRows rows(VDevServer& server);

private:
    QStringList m_masked;
    QStringList m_refused;
};
