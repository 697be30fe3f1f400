#include "app/settings/SettingsNavigation.h"
#include "app/localization/LocalizedContent.h"
#include "app/settings/SettingsRootView.h"
#include "tests/app/settings/SettingsTestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <gmock/gmock.h>

namespace quillarbor::testing {
namespace {

using D = SettingsDestination;

std::vector<D> allTen()
{
    return { allSettingsDestinations.begin(), allSettingsDestinations.end() };
}

std::vector<D> found(std::string_view search)
{
    std::vector<D> listed;
    for (D destination : allSettingsDestinations) {
        if (matches(destination, search)) {
            listed.push_back(destination);
        }
    }
    return listed;
}

// Makes the process's localized() follow this language for the test's lifetime.
struct Language {
    explicit Language(std::string_view raw)
    {
        (void)settings.setText(appLanguageKey, raw);
        installAppLanguage(settings);
    }
    ~Language() { uninstallAppLanguage(); }
    base::Settings settings;
};

TEST(SettingsSearch, FindsPagesByTitleKeywordAndItem)
{
    Language english("en");
    struct Case {
        const char* name;
        std::string search;
        std::vector<D> expected;
    };
    const std::vector<Case> cases {
        { "R2", "R2", { D::imageHosting } },
        { "Chinese keyword", "快捷键", { D::shortcuts } },
        { "item title", "privacy", { D::privacy, D::about } },
        // Row titles count: "Open Each Image in a New Window", "Improve image matching in ...".
        { "in several pages", "image", { D::panel, D::screenshots, D::imageHosting, D::agents } },
        { "a row's title", "maximum", { D::history } },
        { "another row's title", "password managers", { D::privacy } },
        { "capitals", "DOCK", { D::general } },
        { "small letters", "dock", { D::general } },
        { "leading blank", " dock", { D::general } },
        { "trailing blank", "dock ", { D::general } },
        { "two blanks never occur", "dock  ", {} },
        { "blanks only", " \n\t ", allTen() },
        { "empty", "", allTen() },
        { "no match", "qqxz", {} },
        { "diacritics fold", "géneral", { D::general } },
        { "taskbar", "taskbar", { D::general } },
        { "file manager", "file manager", { D::history } },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(found(c.search), c.expected) << c.name;
    }
}

TEST(SettingsSearch, GermanTitlesReplaceEnglishOnesButKeywordsStay)
{
    Language german("de");
    EXPECT_EQ(found("Allgemein"), std::vector<D> { D::general });
    EXPECT_EQ(found("tastenkürzel"), std::vector<D> { D::shortcuts });
    // The About page's "Datenschutzerklärung" (privacy policy) matches as well.
    EXPECT_EQ(found("Datenschutz"), (std::vector<D> { D::privacy, D::about }));
    // Keywords are the same in every language.
    EXPECT_EQ(found("快捷键"), std::vector<D> { D::shortcuts });
    EXPECT_EQ(found("hotkey"), std::vector<D> { D::shortcuts });
    // The English title is no longer searched.
    EXPECT_EQ(found("Quick Panel"), std::vector<D> {});
}

TEST(SettingsSearch, SelectionFollowsTheSearch)
{
    Language english("en");
    struct Case {
        const char* name;
        std::optional<D> current;
        std::string search;
        std::optional<D> moved;
    };
    const std::vector<Case> cases {
        { "shown page no longer found", D::general, "privacy", D::privacy },
        { "shown page still found", D::imageHosting, "image", std::nullopt },
        { "nothing found keeps the page", D::about, "qqxz", std::nullopt },
        { "blank keeps the page", D::about, "   ", std::nullopt },
        { "no selection counts as General", std::nullopt, "dock", std::nullopt },
        { "no selection moves like General", std::nullopt, "R2", D::imageHosting },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(selectionForSearch(c.current, c.search, allTen()), c.moved) << c.name;
    }
    // Only pages that exist are chosen.
    EXPECT_EQ(selectionForSearch(D::general, "R2", { D::general, D::about }), std::nullopt);
}

TEST(SettingsNavigationTest, OpeningAtAPageClearsTheSearchFirst)
{
    SettingsNavigation& navigation = SettingsNavigation::shared();
    navigation.setDestination(D::general);
    navigation.setSearch("dock");
    std::vector<std::string> heard;
    QObject context;
    QObject::connect(&navigation, &SettingsNavigation::searchChanged, &context,
        [&] { heard.push_back("search=" + navigation.search()); });
    QObject::connect(&navigation, &SettingsNavigation::destinationChanged, &context,
        [&] { heard.push_back("page=" + std::string(rawValue(navigation.shownDestination()))); });
    openSettings(D::imageHosting);
    EXPECT_THAT(heard, ::testing::ElementsAre("search=", "page=imageHosting"));
    heard.clear();
    openSettings(D::imageHosting);
    EXPECT_TRUE(heard.empty());
    settle();
}

TEST(SettingsRootViewTest, SidebarFollowsSearchAndOpensAtAPage)
{
    Language english("en");
    SettingsFixture fixture;
    SettingsPageRegistry registry;
    registerStandardSettingsPages(registry, fixture.services);
    // A stand-in for a page another area adds.
    registry.add(D::imageHosting, [] { return new QLabel(QStringLiteral("Image hosting")); });
    SettingsNavigation::shared().setSearch("");
    SettingsNavigation::shared().setDestination(D::general);
    QWidget window;
    auto* root = new SettingsRootView(registry, fixture.settings, &window);
    EXPECT_EQ(root->sidebar()->count(), 8);
    EXPECT_EQ(root->shownDestination(), D::general);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("General"));

    root->searchField()->setText(QStringLiteral("R2"));
    settle();
    EXPECT_EQ(root->listedDestinations(), std::vector<D> { D::imageHosting });
    EXPECT_EQ(root->shownDestination(), D::imageHosting);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Image Hosting"));

    root->searchField()->setText(QStringLiteral("nothing like this"));
    settle();
    EXPECT_EQ(root->sidebar()->count(), 0);
    EXPECT_FALSE(root->noResults()->isHidden());
    EXPECT_TRUE(root->noResults()->text().contains(QStringLiteral("nothing like this")));
    EXPECT_EQ(root->shownDestination(), D::imageHosting);

    openSettings(D::privacy);
    settle();
    EXPECT_TRUE(root->searchField()->text().isEmpty());
    EXPECT_EQ(root->sidebar()->count(), 8);
    EXPECT_EQ(root->shownDestination(), D::privacy);

    // Clearing the selection shows General with nothing highlighted.
    root->sidebar()->clearSelection();
    settle();
    EXPECT_EQ(SettingsNavigation::shared().destination(), std::nullopt);
    EXPECT_EQ(root->shownDestination(), D::general);
    SettingsNavigation::shared().setDestination(D::general);
}

} // namespace
} // namespace quillarbor::testing
