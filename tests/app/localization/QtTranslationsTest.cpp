#include "app/localization/QtTranslations.h"

#include "base/Settings.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QString>

#include <thread>

namespace quillarbor {
namespace {

QString qtCancel()
{
    return QCoreApplication::translate("QPlatformTheme", "Cancel");
}

// Qt's own words (here its standard Cancel button) follow the setting, at once and back, also
// when the setting is written on another thread; English where the setting says so.
TEST(QtTranslationsTest, QtsOwnTextsFollowTheInterfaceLanguage)
{
    int argc = 1;
    char name[] = "localization_tests";
    char* argv[] = { name, nullptr };
    QCoreApplication application(argc, argv);
    base::Settings settings;
    ASSERT_TRUE(settings.setText(appLanguageKey, "de"));
    {
        const QtTranslations translations(settings);
        EXPECT_EQ(translations.installedLanguage(), AppLanguage::german);
        EXPECT_EQ(qtCancel(), QStringLiteral("Abbrechen"));

        ASSERT_TRUE(settings.setText(appLanguageKey, "ja"));
        EXPECT_EQ(translations.installedLanguage(), AppLanguage::japanese);
        EXPECT_EQ(qtCancel(), QStringLiteral("キャンセル"));

        std::thread([&settings] { (void)settings.setText(appLanguageKey, "en"); }).join();
        QCoreApplication::processEvents();
        EXPECT_EQ(translations.installedLanguage(), AppLanguage::english);
        EXPECT_EQ(qtCancel(), QStringLiteral("Cancel"));

        ASSERT_TRUE(settings.setText(appLanguageKey, "fr"));
        EXPECT_EQ(qtCancel(), QStringLiteral("Annuler"));
    }
    // Gone with its owner.
    EXPECT_EQ(qtCancel(), QStringLiteral("Cancel"));
}

} // namespace
} // namespace quillarbor
