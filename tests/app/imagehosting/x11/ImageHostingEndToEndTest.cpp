#include "tests/app/imagehosting/UploadStandIn.h"
#include "tests/support/ApplicationHistory.h"
#include "tests/support/CaptureDesktop.h"
#include "tests/support/DesktopApplication.h"
#include "tests/support/PrivateKeyring.h"
#include "tests/support/PrivateSessionBus.h"
#include "tests/support/TemporaryDirectory.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QPainter>

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include <unistd.h>

namespace quillarbor::imagehosting {
namespace {

using namespace std::chrono_literals;
using platform::capturetest::clipboardData;
using platform::capturetest::DesktopApplication;
using platform::capturetest::saveSteadyScreenArea;
using platform::capturetest::waitFor;
using platform::capturetest::xdotool;

// The key upload_standin.py takes.
constexpr const char* standInKey = "api-key-for-tests";

int keys(const QStringList& names)
{
    QStringList arguments { QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60") };
    arguments += names;
    return xdotool(arguments);
}

int typed(const QString& text)
{
    return xdotool({ QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text });
}

// A picture with edges and colours a re-encoding would show, as a person copies from an image
// viewer.
QImage copiedPicture()
{
    QImage image(240, 160, QImage::Format_RGB32);
    image.fill(QColor(250, 250, 246));
    QPainter painter(&image);
    painter.fillRect(QRect(20, 20, 90, 60), QColor(200, 40, 60));
    painter.fillRect(QRect(120, 70, 100, 70), QColor(30, 110, 210));
    painter.setPen(QPen(QColor(20, 20, 20), 3));
    painter.drawLine(10, 150, 230, 10);
    return image;
}

// How many pixels of `a` differ from `b`'s (all of them when the sizes differ).
qsizetype differingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) {
        return qsizetype(b.width()) * b.height();
    }
    qsizetype differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
    }
    return differing;
}

// The stored settings as the application last wrote them.
QJsonObject storedSettings(const std::filesystem::path& folder)
{
    QFile file(QString::fromStdString((folder / "config" / "Quillarbor" / "settings.json").string()));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The bytes behind a link, fetched as a browser would, trusting the stand-in's authority.
QByteArray fetched(StandIn& standIn, const QString& link)
{
    QNetworkAccessManager network;
    QNetworkRequest request { QUrl(link) };
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.addCaCertificates(standIn.authority());
    request.setSslConfiguration(tls);
    QNetworkReply* reply = network.get(request);
    waitFor([&] { return reply->isFinished(); }, 20000);
    QByteArray body = reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
    delete reply;
    return body;
}

// The application as a user starts it on the private desktop, with its own keyring on a
// private bus, and image hosts that stand in for imgBB: a host added and tested in Settings,
// then an image copied by another program uploaded from the Quick Panel and its link copied.
class ImageHostingEndToEndTest : public ::testing::TestWithParam<const char*> {
protected:
    std::string shotName(const char* name) const { return std::string(name) + "-" + GetParam(); }

    QString screenshotFile(const char* name) const
    {
        return QStringLiteral(QUILLARBOR_SCREENSHOT_FOLDER) + QStringLiteral("/imagehosting-end-to-end/")
            + QString::fromStdString(shotName(name)) + QStringLiteral(".png");
    }

    // The application in the appearance of the test's parameter, trusting the stand-in's
    // authority and sending imgBB uploads to it.
    void start(StandIn& standIn)
    {
        const std::filesystem::path authority = folder.path() / "authority.pem";
        {
            std::ofstream out(authority);
            for (const QSslCertificate& certificate : standIn.authority()) {
                out << certificate.toPem().toStdString();
            }
        }
        const std::filesystem::path config = folder.path() / "config" / "Quillarbor";
        std::filesystem::create_directories(config);
        std::ofstream(config / "settings.json") << "{\"appAppearance\": \"" << GetParam() << "\"}";
        std::map<QString, QString> variables {
            { QStringLiteral("QUILLARBOR_IMGBB_ENDPOINT"), standIn.url(QStringLiteral("/ok/1/upload")) },
            { QStringLiteral("QUILLARBOR_IMAGE_HOSTING_CA_FILE"),
                QString::fromStdString(authority.string()) },
            // The Quick Panel's preview engine: no GPU on Xvfb, and no Chromium sandbox for root,
            // which only test containers run as.
            { QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"),
                QStringLiteral("--disable-gpu --disable-dev-shm-usage") },
        };
        if (::geteuid() == 0) {
            variables[QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX")] = QStringLiteral("1");
        }
        ASSERT_TRUE(app.start(QStringLiteral(QUILLARBOR_APPLICATION_PATH), folder.path(), variables))
            << app.output().toStdString();
    }

    std::vector<ClipboardEntry> historyEntries() const
    {
        return platform::capturetest::applicationHistory(folder.path());
    }

    quillarbor::testing::TemporaryDirectory folder;
    DesktopApplication app;
};

TEST_P(ImageHostingEndToEndTest, AHostAddedInSettingsTakesAnImageFromTheQuickPanelAndItsLinkIsCopied)
{
    QUILLARBOR_RUN_ON_PRIVATE_SESSION_BUS(240s);
    if (auto reason = platform::capturetest::desktopSkipReason()) {
        GTEST_SKIP() << *reason;
    }
    auto keyring = quillarbor::testing::startPrivateKeyring("ImageHostingEndToEnd");
    ASSERT_TRUE(keyring.has_value()) << keyring.error();
    StandIn& standIn = StandIn::shared();
    ASSERT_NO_FATAL_FAILURE(start(standIn));

    // Settings › Image Hosting, from the command line as a user would open it.
    ASSERT_EQ(app.runAgain({ QStringLiteral("--settings=imageHosting") }), 0);
    std::optional<QRect> settings = app.windowFocused(QStringLiteral("Image Hosting"));
    ASSERT_TRUE(settings) << app.output().toStdString();
    EXPECT_TRUE(saveSteadyScreenArea(*settings, screenshotFile("page-empty")));

    // "Add Image Host…" (after the search field, the page list and the page), then the sheet
    // from the keyboard: a name, imgBB two steps down the services, past "Open in Browser" the
    // key, past the two formats "Save and Test Upload".
    ASSERT_EQ(keys({ QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"),
                  QStringLiteral("space") }),
        0);
    std::optional<QRect> editor = app.windowFocused(QStringLiteral("Image Host"));
    ASSERT_TRUE(editor) << app.output().toStdString();
    ASSERT_EQ(typed(QStringLiteral("Team imgBB")), 0);
    ASSERT_EQ(keys({ QStringLiteral("Tab"), QStringLiteral("Down"), QStringLiteral("Down"),
                  QStringLiteral("Tab"), QStringLiteral("Tab") }),
        0);
    ASSERT_EQ(typed(QString::fromLatin1(standInKey)), 0);
    ASSERT_EQ(keys({ QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"),
                  QStringLiteral("space") }),
        0);

    // The test upload is recorded once its link checked out; the host and the record are stored.
    QJsonObject stored;
    ASSERT_TRUE(waitFor(
        [&] {
            stored = storedSettings(folder.path());
            return !stored.value(QStringLiteral("imageHosting.records")).toArray().isEmpty();
        },
        120000))
        << app.output().toStdString();
    const QJsonArray profiles = stored.value(QStringLiteral("imageHosting.profiles")).toArray();
    ASSERT_EQ(profiles.size(), 1);
    EXPECT_EQ(
        profiles.at(0).toObject().value(QStringLiteral("name")).toString(), QStringLiteral("Team imgBB"));
    EXPECT_EQ(profiles.at(0).toObject().value(QStringLiteral("kind")).toString(), QStringLiteral("imgBB"));
    EXPECT_FALSE(QJsonDocument(stored).toJson().contains(standInKey)) << "the key belongs in the keyring";
    EXPECT_TRUE(saveSteadyScreenArea(*editor, screenshotFile("editor-tested")));

    // Return saves and closes the sheet; the page lists the host and the test upload.
    ASSERT_EQ(keys({ QStringLiteral("Return") }), 0);
    ASSERT_TRUE(waitFor([&] { return !app.window(QStringLiteral("Image Host")); }, 30000));
    EXPECT_TRUE(saveSteadyScreenArea(*settings, screenshotFile("page-with-host")));

    // Another program copies a picture; the history records it.
    const QImage picture = copiedPicture();
    const std::filesystem::path pictureFile = folder.path() / "copied.png";
    ASSERT_TRUE(picture.save(QString::fromStdString(pictureFile.string())));
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"),
        { QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
            QStringLiteral("image/png"), QStringLiteral("-i"),
            QString::fromStdString(pictureFile.string()) });
    ASSERT_TRUE(xclip.waitForStarted(5000));
    ASSERT_TRUE(waitFor(
        [&] {
            const auto entries = historyEntries();
            return !entries.empty() && entries.front().primaryKind == ClipboardKind::image;
        },
        30000))
        << app.output().toStdString();

    // The Quick Panel with the picture first, its actions (Ctrl+Alt+Return), "Upload Image".
    ASSERT_EQ(keys({ QStringLiteral("super+alt+v") }), 0);
    ASSERT_TRUE(app.windowFocused(QStringLiteral("Quick Panel"))) << app.output().toStdString();
    ASSERT_EQ(keys({ QStringLiteral("ctrl+alt+Return") }), 0);
    ASSERT_EQ(keys({ QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down") }), 0);
    if (std::optional<QRect> panel = app.window(QStringLiteral("Quick Panel"))) {
        EXPECT_TRUE(
            saveSteadyScreenArea(panel->adjusted(0, -200, 0, 400), screenshotFile("quick-panel-actions")));
    }
    ASSERT_EQ(keys({ QStringLiteral("Return") }), 0);

    // The link lands on the clipboard (Markdown, the host's link format) and serves the picture.
    QString link;
    ASSERT_TRUE(waitFor(
        [&] {
            link = QString::fromUtf8(clipboardData(QStringLiteral("UTF8_STRING")));
            return link.contains(standIn.url(QStringLiteral("/public/")));
        },
        120000))
        << link.toStdString() << "\n"
        << app.output().toStdString();
    const qsizetype open = link.indexOf(QLatin1String("]("));
    ASSERT_TRUE(link.startsWith(QLatin1String("![")) && open > 0 && link.endsWith(QLatin1Char(')')))
        << link.toStdString();
    const QString address = link.mid(open + 2, link.size() - open - 3);
    const QImage uploaded = QImage::fromData(fetched(standIn, address));
    ASSERT_FALSE(uploaded.isNull()) << address.toStdString();
    EXPECT_EQ(differingPixels(uploaded, picture), 0) << "an upload keeps every pixel";
    xclip.kill();
    xclip.waitForFinished(2000);
}

// An S3 host (the stand-in's, whose botocore checks every signature) added from the keyboard:
// its form is taller than the sheet; the test's outcome shows where its button is, and stays.
TEST_P(ImageHostingEndToEndTest, AnS3HostsTestShowsItsOutcomeInTheSheet)
{
    QUILLARBOR_RUN_ON_PRIVATE_SESSION_BUS(240s);
    if (auto reason = platform::capturetest::desktopSkipReason()) {
        GTEST_SKIP() << *reason;
    }
    auto keyring = quillarbor::testing::startPrivateKeyring("ImageHostingEndToEndS3");
    ASSERT_TRUE(keyring.has_value()) << keyring.error();
    StandIn& standIn = StandIn::shared();
    ASSERT_NO_FATAL_FAILURE(start(standIn));
    ASSERT_EQ(app.runAgain({ QStringLiteral("--settings=imageHosting") }), 0);
    ASSERT_TRUE(app.windowFocused(QStringLiteral("Image Hosting"))) << app.output().toStdString();
    ASSERT_EQ(keys({ QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"),
                  QStringLiteral("space") }),
        0);
    std::optional<QRect> editor = app.windowFocused(QStringLiteral("Image Host"));
    ASSERT_TRUE(editor) << app.output().toStdString();

    // The name, S3 one step up from Cloudflare R2, past "Open in Browser" each field in turn
    // (a field reached by Tab has its text selected, so typing replaces it), past the two
    // formats "Save and Test Upload".
    ASSERT_EQ(typed(QStringLiteral("Stand-in S3")), 0);
    ASSERT_EQ(keys({ QStringLiteral("Tab"), QStringLiteral("Up"), QStringLiteral("Tab") }), 0);
    const QString fields[] = {
        standIn.url({}), // endpoint
        QStringLiteral("photos"), // bucket
        QStringLiteral("eu-central-1"), // region
        {}, // path-style URLs, left on
        QStringLiteral("AKIDSTANDIN"), // access key
        QStringLiteral("standin/secret+KEY"), // secret
        {}, // session token, none
        standIn.url(QStringLiteral("/public")), // public URL
        QStringLiteral("shots"), // prefix
    };
    for (const QString& field : fields) {
        ASSERT_EQ(keys({ QStringLiteral("Tab") }), 0);
        if (!field.isEmpty()) {
            ASSERT_EQ(typed(field), 0);
        }
    }
    ASSERT_EQ(keys({ QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab") }), 0);
    EXPECT_TRUE(saveSteadyScreenArea(*editor, screenshotFile("s3-editor-filled")));
    ASSERT_EQ(keys({ QStringLiteral("space") }), 0);

    QJsonObject stored;
    ASSERT_TRUE(waitFor(
        [&] {
            stored = storedSettings(folder.path());
            return !stored.value(QStringLiteral("imageHosting.records")).toArray().isEmpty();
        },
        120000))
        << app.output().toStdString();
    // Looked at a while later, the sheet still answers the test.
    waitFor([] { return false; }, 4000);
    EXPECT_TRUE(saveSteadyScreenArea(*editor, screenshotFile("s3-editor-tested")));
    const QJsonArray records = stored.value(QStringLiteral("imageHosting.records")).toArray();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(
        records.at(0).toObject().value(QStringLiteral("hostName")).toString(), QStringLiteral("Stand-in S3"));
    EXPECT_TRUE(records.at(0)
                    .toObject()
                    .value(QStringLiteral("url"))
                    .toString()
                    .startsWith(standIn.url(QStringLiteral("/public/shots/"))));
    EXPECT_FALSE(QJsonDocument(stored).toJson().contains("standin/secret+KEY"))
        << "the secret belongs in the keyring";
}

INSTANTIATE_TEST_SUITE_P(Appearances, ImageHostingEndToEndTest, ::testing::Values("light", "dark"));

} // namespace
} // namespace quillarbor::imagehosting
