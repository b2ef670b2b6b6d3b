/*
 * Asks the user for a file to save or open, behind an interface so that callers do not depend on
 * the system's dialogs.
 */
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace dovrel {

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The chosen path, or none when the user cancels. `extensions` without dots ("csv").
    virtual std::optional<QString> saveFile(const QString& title, const QString& suggestedName,
                                            const QStringList& extensions) = 0;
    // Cancelling and `extensions` work as in saveFile; with no suggested name, only the starting
    // folder is preset.
    virtual std::optional<QString> openFile(const QString& title,
                                            const QStringList& extensions) = 0;
};

class SystemFileDialogs final : public FileDialogs {
public:
    std::optional<QString> saveFile(const QString& title, const QString& suggestedName,
                                    const QStringList& extensions) override;
    std::optional<QString> openFile(const QString& title, const QStringList& extensions) override;
};

}  // namespace dovrel
