#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace dovrel {

// The translation layer: one JSON file a language under :/assets/translations, nested keys read
// with dots ("app.name"). Arabic is the start and fallback language; a chosen language is kept
// in a small key-value file and restored at the next start. A key missing from the current
// language shows the key itself, not the other language's text.
class Translator {
public:
    static const QStringList& supportedLocales();  // "ar", "en"
    static QString startLocale();                  // "ar"
    static QString fallbackLocale();               // "ar"

    // `storePath` is the key-value file that keeps the chosen language.
    explicit Translator(QString storePath);

    // Reads the saved language and loads its file. Throws when no translation file can be read.
    void initialize();

    QString locale() const { return locale_; }
    bool isRightToLeft() const { return locale_ == QLatin1String("ar"); }
    // Switches and saves the language; an unsupported code changes nothing and gives false.
    bool setLocale(const QString& languageCode);

    QString tr(const QString& key) const;

private:
    void load(const QString& languageCode);

    QString storePath_;
    QString locale_;
    QHash<QString, QString> texts_;
};

}  // namespace dovrel
