#pragma once

class QWebEngineProfile;

// The one profile of every page view of the client. Page addresses carry the
// session, so nothing of it is kept on disk: the HTTP cache, cookies, local
// storage and visited links live in memory for the process only.
class VWebProfile
{
public:
    // Made on the first call, owned by the application object.
    static QWebEngineProfile* profile();
};
