/*
 * Reads a language's JSON file into a flat hash of dotted keys, which tr() looks up. initialize()
 * starts from the saved language and setLocale() switches to another; both go through load(),
 * which replaces the texts and the locale together once the file has been parsed.
 */
#include "core/i18n/translator.h"

#include <QFile>
#include <QSettings>

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace dovrel {

namespace {

const QString kLocaleKey = QStringLiteral("locale");

// {"app": {"name": "X"}} becomes "app.name" with the text "X". Arrays, numbers and null are left
// out, so tr() shows the key for them.
void flatten(const nlohmann::json& node, const QString& prefix, QHash<QString, QString>& out) {
    for (auto it = node.begin(); it != node.end(); ++it) {
        const QString key = prefix.isEmpty() ? QString::fromStdString(it.key())
                                             : prefix + QLatin1Char('.') +
                                                   QString::fromStdString(it.key());
        if (it->is_object()) {
            flatten(*it, key, out);
        } else if (it->is_string()) {
            out.insert(key, QString::fromStdString(it->get<std::string>()));
        }
    }
}

}  // namespace

const QStringList& Translator::supportedLocales() {
    static const QStringList locales{QStringLiteral("ar"), QStringLiteral("en")};
    return locales;
}

QString Translator::startLocale() { return QStringLiteral("ar"); }

QString Translator::fallbackLocale() { return QStringLiteral("ar"); }

Translator::Translator(QString storePath) : storePath_(std::move(storePath)) {}

void Translator::initialize() {
    QSettings store(storePath_, QSettings::IniFormat);
    QString saved = store.value(kLocaleKey).toString();
    // A missing setting reads as an empty string, which is not in the list, so a first start lands
    // here too.
    if (!supportedLocales().contains(saved)) saved = startLocale();
    try {
        load(saved);
    } catch (const std::exception&) {
        // The fallback itself failed, so loading it again would not help.
        if (saved == fallbackLocale()) throw;
        load(fallbackLocale());
    }
}

bool Translator::setLocale(const QString& languageCode) {
    if (!supportedLocales().contains(languageCode)) return false;
    // Loads before saving: if this throws, the stored choice and the current texts stay as they
    // were.
    load(languageCode);
    QSettings store(storePath_, QSettings::IniFormat);
    store.setValue(kLocaleKey, languageCode);
    store.sync();
    return true;
}

QString Translator::tr(const QString& key) const { return texts_.value(key, key); }

void Translator::load(const QString& languageCode) {
    QFile file(QStringLiteral(":/assets/translations/%1.json").arg(languageCode));
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("translation file missing: " + languageCode.toStdString());
    }
    // Parsing without exceptions gives a discarded value for broken JSON, so it ends in the same
    // error as a document that is not an object.
    const nlohmann::json doc = nlohmann::json::parse(file.readAll().toStdString(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        throw std::runtime_error("translation file unreadable: " + languageCode.toStdString());
    }
    QHash<QString, QString> texts;
    flatten(doc, QString(), texts);
    texts_ = std::move(texts);
    locale_ = languageCode;
}

}  // namespace dovrel
