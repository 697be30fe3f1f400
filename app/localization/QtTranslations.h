#pragma once

#include "app/localization/LocalizedContent.h"
#include "base/Settings.h"

#include <memory>

class QTranslator;

namespace quillarbor {

// Qt's own texts (a file dialog's labels, the standard buttons, a text field's menu) in the
// interface language, which our lookup does not see: Qt's catalogue for the language is
// installed on the application and replaced when "appLanguage" changes, so that a dialog of
// Qt's does not read half in English. Where Qt has no catalogue for the language, or it is not
// installed, Qt's texts stay English. Lives on the application's thread, within the settings'
// and the application's lifetimes.
class QtTranslations {
public:
    explicit QtTranslations(base::Settings& settings);
    ~QtTranslations();
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    // The language whose Qt catalogue is installed; English when none is.
    AppLanguage installedLanguage() const { return installed_; }

private:
    void apply();

    base::Settings& settings_;
    base::Settings::ObserverToken token_ = 0;
    std::unique_ptr<QTranslator> translator_;
    AppLanguage installed_ = AppLanguage::english;
    bool applied_ = false;
};

} // namespace quillarbor
