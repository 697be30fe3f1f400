#include "app/screenshot/document/ScreenshotRepository.h"

#include "tests/app/screenshot/workspace/WorkspaceFixture.h"

#include <QBuffer>

#include <filesystem>
#include <thread>

namespace quillarbor::testing {
namespace {

namespace fs = std::filesystem;
using Days = std::chrono::days;

// What the history says of a planted document.
enum class Reference { none, current, behind, trashed };

struct Planted {
    const char* name;
    int ageDays;
    bool isCapture;
    Reference reference;
    // After the launch's housekeeping.
    bool fileStays;
    bool editorMade;
};

// The screenshot folder of an earlier run as the application finds it at launch: documents
// and their materials of several ages, some named by history entries (one in the trash, one
// whose image is behind its document), in a real history database.
class WorkspaceLaunchTest : public WorkspaceFixture {
protected:
    struct Made {
        ScreenshotDocument document;
        fs::path material;
        std::optional<base::Uuid> entryID;
    };

    fs::path screenshots() const { return model->baseURL() / "Screenshots"; }

    static void age(const fs::path& file, int days)
    {
        fs::last_write_time(file, fs::file_time_type::clock::now() - Days(days));
    }

    // A capture-sized document of one picture of its own colour, stored as a material and saved
    // with its file dated `ageDays` back, and the history entry that names it when asked.
    Made plant(const Planted& planted, int index)
    {
        ScreenshotRepository repository(screenshots());
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(QColor(20 * index, 80, 160));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(picture.save(&buffer, "PNG"));
        auto asset
            = repository.storeAsset(std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
        EXPECT_TRUE(asset.has_value());

        ScreenshotDocument document;
        document.title = QString::fromLatin1(planted.name);
        document.isCapture = planted.isCapture;
        document.createdAt = std::chrono::system_clock::now() - Days(planted.ageDays);
        document.revision = 3;
        document.canvasSize = QSizeF(40, 30);
        ShotImage image;
        image.assetPath = QString::fromStdString(asset->path.string());
        image.sha256 = QString::fromStdString(asset->sha256);
        image.frame = QRectF(0, 0, 40, 30);
        document.images.push_back(image);
        document.historyEntryID = document.id;
        EXPECT_TRUE(repository.save(document));
        age(repository.documentPath(document.id), planted.ageDays);
        age(asset->path, planted.ageDays);

        Made made { document, asset->path, std::nullopt };
        if (planted.reference == Reference::none) {
            return made;
        }
        auto entry = makeCaptureEntry(picture, model->assetStore(), model->now());
        EXPECT_TRUE(entry && *entry);
        ClipboardEntry recorded = **entry;
        recorded.id = document.id;
        ScreenshotRecord record;
        record.documentID = document.id;
        record.isCapture = planted.isCapture;
        record.title = planted.name;
        record.documentRevision = document.revision;
        record.currentRevision
            = planted.reference == Reference::behind ? document.revision - 1 : document.revision;
        // A trashed entry with no image of its own would be refreshed if the trash were not
        // passed over.
        if (planted.reference != Reference::trashed) {
            record.currentImage = recorded.items.at(0).representations.at(0);
        } else {
            recorded.deletedAt = model->now();
        }
        recorded.screenshot = record;
        EXPECT_TRUE(model->updateHistoryEntry(recorded));
        made.entryID = recorded.id;
        return made;
    }

    void startWorkspace()
    {
        makeWorkspace();
        renderer.materials = &workspace->repository().materials();
    }

    // The housekeeping's work, and the history recording its rendering asks for after a pause.
    void settleLaunch()
    {
        settle();
        env.scheduler.advance(std::chrono::milliseconds(300));
        settle();
    }
};

const std::vector<Planted> plantedCases {
    { "old, named by nothing", 10, true, Reference::none, false, false },
    { "old, its entry in the trash", 10, true, Reference::trashed, true, false },
    { "old, its entry current", 10, true, Reference::current, true, false },
    { "old, its entry's image behind", 10, true, Reference::behind, true, true },
    { "recent capture", 2, true, Reference::none, true, true },
    { "newest capture", 1, true, Reference::none, true, true },
    { "recent opened image", 1, false, Reference::none, true, false },
};

// At launch the old documents nothing names go with their materials; the history's, trashed
// or not, stay; the image behind its document is rendered again into its entry; the captures
// of the last week come back as editor states, newest first.
TEST_F(WorkspaceLaunchTest, LaunchPrunesRefreshesAndRestores)
{
    std::vector<Made> made;
    for (std::size_t index = 0; index < plantedCases.size(); ++index) {
        made.push_back(plant(plantedCases[index], static_cast<int>(index) + 1));
    }
    awaitHistoryWrites();
    startWorkspace();
    EXPECT_TRUE(workspace->editors().empty()) << "construction itself restores nothing";
    settleLaunch();

    for (std::size_t index = 0; index < plantedCases.size(); ++index) {
        const Planted& planted = plantedCases[index];
        SCOPED_TRACE(planted.name);
        const ScreenshotDocument& document = made[index].document;
        EXPECT_EQ(
            fs::exists(ScreenshotRepository(screenshots()).documentPath(document.id)), planted.fileStays);
        EXPECT_EQ(fs::exists(made[index].material), planted.fileStays);
        EXPECT_EQ(workspace->editor(document.id) != nullptr, planted.editorMade);
        if (planted.reference == Reference::behind) {
            const ClipboardEntry* entry = historyEntry(*made[index].entryID);
            ASSERT_TRUE(entry && entry->screenshot);
            EXPECT_EQ(entry->screenshot->currentRevision, document.revision)
                << "the image was recorded again";
        }
    }
    // The newest capture first, then the recent one, then the refreshed old document.
    const std::vector<base::Uuid> expected { made[5].document.id, made[4].document.id, made[3].document.id };
    EXPECT_EQ(workspace->recentIDs(), expected);
}

// While the history's entries are still being read, nothing is pruned: the documents they name
// would look unnamed. Once they are in, only the unnamed old one goes.
TEST_F(WorkspaceLaunchTest, PruningWaitsForTheHistory)
{
    const Made unnamed = plant(plantedCases[0], 1);
    const Made named = plant(plantedCases[2], 2);
    awaitHistoryWrites();
    const fs::path base = model->baseURL();
    model.reset();

    AppModel::Storage storage = AppModel::openStorage(base, env.settings);
    std::move_only_function<void()> readHistory = std::move(storage.readHistory);
    AppModel::Services services = env.services();
    auto opened = std::make_shared<AppModel::Storage>(std::move(storage));
    services.openedStorage = [opened] { return std::move(*opened); };
    auto created = AppModel::create(std::move(services));
    ASSERT_TRUE(created) << created.error();
    model = std::move(*created);
    ASSERT_FALSE(model->history().hasEntries());

    startWorkspace();
    settle();
    const ScreenshotRepository repository(screenshots());
    EXPECT_TRUE(fs::exists(repository.documentPath(unnamed.document.id)))
        << "pruned before the history was in";
    EXPECT_TRUE(fs::exists(repository.documentPath(named.document.id)));

    model->history().readPendingEntries();
    std::thread reading([&readHistory] { readHistory(); });
    reading.join();
    settleUntil([&] { return model->history().hasEntries(); });
    settle();
    EXPECT_FALSE(fs::exists(repository.documentPath(unnamed.document.id)));
    EXPECT_TRUE(fs::exists(repository.documentPath(named.document.id)));
}

} // namespace
} // namespace quillarbor::testing
