/*
 * Loads Qt's qtbase catalogue for a language and keeps the installed translator in a
 * function-local static. A call first takes off the earlier translator, then tries three folders
 * in order and installs the first catalogue that loads. When none does, the earlier one is already
 * gone.
 */
#include "core/i18n/qt_translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace dovrel {

namespace {

std::unique_ptr<QTranslator>& installed() {
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

}  // namespace

bool installQtTranslations(const QString& languageCode) {
    if (installed()) {
        // The application holds a plain pointer to the translator, so it is taken off before the
        // object is freed.
        QCoreApplication::removeTranslator(installed().get());
        installed().reset();
    }
    if (languageCode == QLatin1String("en")) return true;
    auto translator = std::make_unique<QTranslator>();
    const QLocale locale(languageCode);
    // Qt's own folder, else a translations folder beside the program (a deployed copy).
    const QString beside = QCoreApplication::applicationDirPath();
    for (const QString& folder : {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                                  QDir(beside).filePath(QStringLiteral("translations")),
                                  QDir(beside).filePath(QStringLiteral("../translations"))}) {
        if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator.get());
            // Moving the owner leaves the object where it is, so the pointer just installed stays
            // valid.
            installed() = std::move(translator);
            return true;
        }
    }
    return false;
}

}  // namespace dovrel
