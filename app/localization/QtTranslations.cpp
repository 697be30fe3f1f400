#include "app/localization/QtTranslations.h"

#include "base/Log.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QMetaObject>
#include <QThread>
#include <QTranslator>

namespace quillarbor {

namespace {

// Qt names its catalogues by locale: qtbase_<name>.qm.
const char* qtCatalogueName(AppLanguage language)
{
    switch (language) {
    case AppLanguage::simplifiedChinese:
        return "zh_CN";
    case AppLanguage::traditionalChinese:
        return "zh_TW";
    case AppLanguage::japanese:
        return "ja";
    case AppLanguage::german:
        return "de";
    case AppLanguage::french:
        return "fr";
    case AppLanguage::korean:
        return "ko";
    case AppLanguage::spanish:
        return "es";
    case AppLanguage::brazilianPortuguese:
        return "pt_BR";
    case AppLanguage::system:
    case AppLanguage::english:
        return nullptr;
    }
    return nullptr;
}

} // namespace

QtTranslations::QtTranslations(base::Settings& settings) : settings_(settings)
{
    apply();
    token_ = settings_.observe(appLanguageKey, [this](const std::string&) {
        QCoreApplication* application = QCoreApplication::instance();
        if (application == nullptr) {
            return;
        }
        // A setting written on another thread is taken up on the application's; the observer is
        // removed before this goes, and a call queued before that finds it gone with its context.
        if (QThread::currentThread() == application->thread()) {
            apply();
        } else {
            QMetaObject::invokeMethod(
                application, [this] { apply(); }, Qt::QueuedConnection);
        }
    });
}

QtTranslations::~QtTranslations()
{
    settings_.removeObserver(token_);
    if (translator_) {
        QCoreApplication::removeTranslator(translator_.get());
    }
}

void QtTranslations::apply()
{
    const AppLanguage language = resolvedLanguage(settings_);
    if (applied_ && language == installed_) {
        return;
    }
    applied_ = true;
    if (translator_) {
        QCoreApplication::removeTranslator(translator_.get());
        translator_.reset();
    }
    installed_ = AppLanguage::english;
    const char* name = qtCatalogueName(language);
    if (name == nullptr) {
        return;
    }
    auto translator = std::make_unique<QTranslator>();
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QStringLiteral("qtbase_") + QLatin1String(name), folder)) {
        base::log::info(base::LogCategory::Lifecycle,
            "Qt's own texts stay in English: no qtbase_{} catalogue in {}", name, folder.toStdString());
        return;
    }
    // Installing sends every widget a language change, which is how Qt's own dialogs and ours
    // take the new words.
    QCoreApplication::installTranslator(translator.get());
    translator_ = std::move(translator);
    installed_ = language;
}

} // namespace quillarbor
