#pragma once

#include <QString>
#include <QUrl>

namespace dovrel {

// Opens links and starts files without any command interpreter.
class Shell {
public:
    virtual ~Shell() = default;
    virtual bool openUrl(const QUrl& url) = 0;
    virtual bool startFile(const QString& path) = 0;
};

class SystemShell final : public Shell {
public:
    bool openUrl(const QUrl& url) override;
    bool startFile(const QString& path) override;
};

}  // namespace dovrel
