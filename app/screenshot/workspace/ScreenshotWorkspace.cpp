#include "app/screenshot/workspace/ScreenshotWorkspace.h"

#include "app/entry/EntryPresentation.h"
#include "app/localization/LocalizedText.h"
#include "app/screenshot/ScreenshotSettings.h"
#include "app/screenshot/canvas/ScreenshotImagePasteboard.h"
#include "app/screenshot/capture/CaptureCoordinator.h"
#include "app/screenshot/capture/CaptureHandoffAnimator.h"
#include "app/screenshot/document/ScreenshotRepositoryActor.h"
#include "app/screenshot/document/ShotError.h"
#include "app/screenshot/editor/EditorRenderer.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/screenshot/previews/ScreenshotLargePreview.h"
#include "app/screenshot/workspace/CaptureShortcuts.h"
#include "app/screenshot/workspace/ScreenshotCaptureEntry.h"
#include "app/text/ScreenTextRecognitionController.h"
#include "base/Files.h"
#include "base/ImageAnalysis.h"
#include "base/Log.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

namespace quillarbor {

namespace {

double steadyUptime()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

ScreenshotShelfPort::~ScreenshotShelfPort() = default;

ScreenshotWorkspace::ScreenshotWorkspace(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)), capture_(services_.capture),
      handoff_(services_.handoff),
      repository_(std::make_unique<ScreenshotRepositoryActor>(
          services_.model.baseURL() / "Screenshots", services_.model.mainThread())),
      presets_(std::make_unique<ScreenshotPresetStore>(*repository_, services_.model.settings())),
      model_(services_.model),
      editorStates_(std::make_unique<ScreenshotEditorRegistry>(ScreenshotEditorRegistry::Services {
          .make = [this](ScreenshotDocument document) { return stateFactory_->make(std::move(document)); },
          .heldElsewhere =
              [this](const base::Uuid& id) {
                  const QWidget* shown = window(id);
                  return (shown && (shown->isVisible() || shown->isMinimized())) || tiles_->showsTile(id)
                      || pinBoard_->contains(id) || isUploading(id);
              },
          .releasing =
              [this](const base::Uuid& id) {
                  tiles_->forget(id);
                  editorWindows_->forget(id);
                  exportDrags_->forget(id);
              },
          .statesChanged = [this] { Q_EMIT editorsChanged(); },
          .recentChanged = [this] { Q_EMIT recentIDsChanged(); } })),
      editorWindows_(std::make_unique<ScreenshotEditorWindows>(
          ScreenshotEditorWindows::Services { .settings = services_.model.settings(),
              .make = [this](ScreenshotEditorState& state) -> std::unique_ptr<QWidget> {
                  if (!services_.makeEditorWindow) {
                      return nullptr;
                  }
                  exportDrags_->make(state);
                  return services_.makeEditorWindow(state, *this);
              },
              .present = services_.presentWindow,
              .desktops = services_.desktops,
              .editor = [this](const base::Uuid& id) { return editor(id); },
              .isUploading = [this](const base::Uuid& id) { return isUploading(id); },
              .canPasteImages = [this] { return ScreenshotImagePasteboard::hasImages(model_.pasteboard()); },
              .editing = [this](bool editing, bool force) { tiles_->setEditing(editing, force); },
              .replacementsChanged = [this] { Q_EMIT pendingReplacementsChanged(); },
              .shownElsewhere
              = [this](const base::Uuid& id) { return tiles_->showsImage(id) || pinBoard_->contains(id); },
              .releaseDrag =
                  [this](const base::Uuid& id) {
                      if (ShotImageDragView* drag = exportDragView(id)) {
                          drag->releasePayload();
                      }
                  },
              .background = [this](std::function<void()> work) { services_.background(std::move(work)); } }))
{
    if (services_.renderer) {
        renderer_ = services_.renderer;
    } else {
        ownRenderer_ = std::make_unique<ThreadPoolEditorRenderer>(&repository_->materials());
        renderer_ = ownRenderer_.get();
    }
    if (!services_.background) {
        services_.background = [](std::function<void()> work) { std::thread(std::move(work)).detach(); };
    }
    if (!services_.uptime) {
        services_.uptime = steadyUptime;
    }
    if (!services_.keyboardModifiers) {
        services_.keyboardModifiers = [] { return QGuiApplication::queryKeyboardModifiers(); };
    }
    alerts_ = std::make_unique<ScreenshotAlerts>(ScreenshotAlerts::Services { .alert = services_.alert,
        .desktops = services_.desktops,
        .onActiveDesktop = [this](const QWidget& shown) { return editorWindows_->onActiveDesktop(shown); },
        .errorChanged = [this] { Q_EMIT errorChanged(); } });
    history_
        = std::make_unique<ScreenshotHistoryRecorder>(ScreenshotHistoryRecorder::Services { .model = model_,
            .materials = repository_->materials(),
            .background = services_.background,
            .editor = [this](const base::Uuid& id) -> const ScreenshotEditorState* { return editor(id); },
            .stored = [this] { trimRecentEditors(); } });
    output_ = std::make_unique<ScreenshotEditorOutput>(ScreenshotEditorOutput::Services { .model = model_,
        .repository = *repository_,
        .history = *history_,
        .background = services_.background,
        .keyboardModifiers = services_.keyboardModifiers,
        .uploads = services_.uploads,
        .shareFolder = services_.shareFolder,
        .sharing = services_.sharing,
        .window = [this](const base::Uuid& id) { return window(id); },
        .editor = [this](const base::Uuid& id) { return editor(id); },
        .loadDocument =
            [this](const base::Uuid& id, ScreenshotEditorOutput::Loaded done) {
                historyEditing_->loadSavedDocument(id, std::move(done));
            },
        .dismissPreview = [this](ScreenshotEditorState& state) { dismissPreview(state, true); } });
    paster_ = std::make_unique<ScreenshotImagePaster>(ScreenshotImagePaster::Services { .model = model_,
        .repository = *repository_,
        .window = [this](const base::Uuid& id) { return window(id); },
        .isEditorOpen = [this](const base::Uuid& id) { return openEditorIDs().contains(id); },
        .isNamed =
            [this](const std::string& sha256) {
                const QString wanted = QString::fromStdString(sha256);
                return std::ranges::any_of(editors(), [&wanted](const auto& held) {
                    const auto& images = held.second->document().images;
                    return std::ranges::any_of(
                        images, [&wanted](const ShotImage& image) { return image.sha256 == wanted; });
                });
            } });
    stateFactory_ = std::make_unique<ScreenshotEditorStateFactory>(
        ScreenshotEditorStateFactory::Services { .editing = { .scheduler = model_.scheduler(),
                                                     .mainThread = model_.mainThread(),
                                                     .renderer = *renderer_,
                                                     .settings = &model_.settings(),
                                                     .recognizer = services_.recognizer },
            .model = model_,
            .repository = *repository_,
            .history = *history_,
            .presets = *presets_,
            .operations = *this,
            .pasteImages = [this](ScreenshotEditorState& state) { pasteImages(state); } });
    receiver_
        = std::make_unique<ScreenshotCaptureReceiver>(ScreenshotCaptureReceiver::Services { .model = model_,
            .capture = capture_,
            .handoff = handoff_,
            .repository = *repository_,
            .presets = *presets_,
            .background = services_.background,
            .uptime = services_.uptime,
            .keyboardModifiers = services_.keyboardModifiers,
            .makeTextRecognition = services_.makeTextRecognition,
            .toTopLeft = services_.toTopLeft,
            .toBottomUp = services_.toBottomUp,
            .reduceMotion = services_.reduceMotion,
            .scrolling = services_.scrolling.get(),
            .compose =
                [this](std::vector<ClipboardEntry> entries, QImage image,
                    ScreenshotCapturePipeline::Composed done) {
                    composeDocument(std::move(entries), true, std::move(image), std::move(done));
                },
            .editorOpening = [this](const base::Uuid& id) { editorWindows_->opening(id); },
            .editorFailed = [this](const base::Uuid& id) { editorWindows_->failed(id); },
            .showTile = [this](ScreenshotEditorState& state, bool arriving,
                            const QRectF&) { tiles_->show(state, arriving); },
            .openEditor
            = [this](ScreenshotEditorState& state, bool landsCapture,
                  std::function<void(bool)> done) { openEditor(state, true, landsCapture, std::move(done)); },
            .pin = [this](ScreenshotEditorState& state) { pin(state); },
            .failed = [this](const QString& message) { presentError(message); },
            .shelf = [this] { return shelf(); },
            .window = [this](const base::Uuid& id) { return window(id); },
            .finishReplacement
            = [this](const base::Uuid& id, bool presented) { finishPendingReplacement(id, presented); },
            .cancelPresentation = services_.cancelPresentation });
    connect(receiver_.get(), &ScreenshotCaptureReceiver::textRecognitionChanged, this,
        &ScreenshotWorkspace::textRecognitionChanged);
    connect(receiver_.get(), &ScreenshotCaptureReceiver::handoffStartedChanged, this,
        &ScreenshotWorkspace::handoffStartedChanged);
    connect(receiver_.get(), &ScreenshotCaptureReceiver::captureSkipsAutoStyleChanged, this,
        &ScreenshotWorkspace::captureSkipsAutoStyleChanged);
    connect(receiver_.get(), &ScreenshotCaptureReceiver::handoffLiftedPixelsChanged, this,
        &ScreenshotWorkspace::handoffLiftedPixelsChanged);
    composer_
        = std::make_unique<ScreenshotDocumentComposer>(ScreenshotDocumentComposer::Services { .model = model_,
            .repository = *repository_,
            .background = services_.background,
            .makeEditorState = [this](ScreenshotDocument document) -> ScreenshotEditorState& {
                return makeEditorState(std::move(document));
            } });
    exportDrags_ = std::make_unique<ScreenshotExportDrags>(ScreenshotExportDrags::Services {
        .environment = services_.exportDrag,
        .materials = repository_->materials(),
        .window = [this](const base::Uuid& id) { return window(id); },
        .isEditorOpen = [this](const base::Uuid& id) { return editor(id) && openEditorIDs().contains(id); },
        .taken =
            [this](const base::Uuid& id) {
                ScreenshotEditorState* state = editor(id);
                if (state) {
                    dismissPreview(*state, false);
                }
                return state != nullptr;
            },
        .closeWindow = [this](const base::Uuid& id, QWidget& shown) { editorWindows_->close(id, shown); },
        .cancelPresentation = services_.cancelPresentation });
    opener_ = std::make_unique<ScreenshotFileOpener>(ScreenshotFileOpener::Services { .model = model_,
        .repository = *repository_,
        .background = services_.background,
        .editDocument =
            [this](ScreenshotDocument document) {
                openEditor(makeEditorState(std::move(document)), false, false, {});
            },
        .compose =
            [this](std::vector<ClipboardEntry> entries, ScreenshotFileOpener::Composed done) {
                composeDocument(std::move(entries), false, QImage(), std::move(done));
            },
        .openEditor = [this](ScreenshotEditorState& state) { openEditor(state, false, false, {}); },
        .returnUnkept = [this](const ClipboardEntry& entry) { returnUnkeptEntry(entry); },
        .failed = [this](const QString& message) { presentError(message); } });
    pinBoard_ = std::make_unique<ScreenshotPinBoard>(ScreenshotPinBoard::Services {
        .environment = services_.pinEnvironment,
        .mainThread = model_.mainThread(),
        .background = services_.background,
        .renderFullSize
        = [this](const ScreenshotDocument& document,
              ScreenshotPinBoard::Rendered done) { output_->renderFullSize(document, std::move(done)); },
        .loadDocument
        = [this](const base::Uuid& id,
              ScreenshotPinBoard::Loaded done) { historyEditing_->loadSavedDocument(id, std::move(done)); },
        .openEditor = [this](const base::Uuid& id) -> const ScreenshotEditorState* { return editor(id); },
        .failed = [this](const QString& message) { presentError(message); } });
    styleFiles_
        = std::make_unique<ScreenshotStyleFiles>(ScreenshotStyleFiles::Services { .presets = *presets_,
            .repository = *repository_,
            .chooseArchive = services_.choosePresetArchive,
            .window = [this](const base::Uuid& id) { return window(id); } });
    presets_->load();
    historyEditing_
        = std::make_unique<ScreenshotHistoryEditing>(ScreenshotHistoryEditing::Services { .model = model_,
            .repository = *repository_,
            .editor = [this](const base::Uuid& id) { return editor(id); },
            .makeEditorState = [this](ScreenshotDocument document) -> ScreenshotEditorState& {
                return makeEditorState(std::move(document));
            },
            .openEditor = [this](ScreenshotEditorState& state) { openEditor(state, false, false, {}); },
            .openEntries
            = [this](const std::vector<ClipboardEntry>& entries) { opener_->openEntries(entries, nullptr); },
            .pin = [this](std::vector<ClipboardEntry> entries) { pinBoard_->pin(std::move(entries)); },
            .chooseImages = [this] { chooseImagesToOpen(); },
            .failed = [this](const QString& message) { presentError(message); } });
    tiles_ = std::make_unique<ScreenshotTiles>(ScreenshotTiles::Services { .model = model_,
        .materials = repository_->materials(),
        .host = *this,
        .background = services_.background,
        .makeShelf = services_.makeShelf,
        .session = services_.session,
        .screens = services_.screens,
        .desktop = services_.desktop,
        .uptime = services_.uptime,
        .editor = [this](const base::Uuid& id) { return editor(id); },
        .openEditorIDs = [this]() -> const std::set<base::Uuid>& { return openEditorIDs(); },
        .isUploading = [this](const base::Uuid& id) { return isUploading(id); },
        .isCapturing = [this] { return capture_.isCapturing(); },
        .holdsStack = [this] { return receiver_->holdsStack(); },
        .holdsCountdowns = [this] { return receiver_->holdsCountdowns(); } });
    startHousekeeping();
}

ScreenshotWorkspace::~ScreenshotWorkspace()
{
    receiver_.reset();
    opener_.reset();
    output_.reset();
    history_.reset();
    if (services_.scrolling) {
        services_.scrolling->cancel();
    }
    // Windows, pins and tiles go before the states they show.
    pinBoard_.reset();
    editorWindows_->clear();
    tiles_.reset();
    editorStates_->clear();
}

// ---- The launch's housekeeping

void ScreenshotWorkspace::startHousekeeping()
{
    housekeeping_ = std::make_unique<ScreenshotLaunchHousekeeping>(
        ScreenshotLaunchHousekeeping::Services { .model = model_,
            .repository = *repository_,
            .whenHistoryLoaded
            = [this](std::function<void()> then) { historyEditing_->whenHistoryLoaded(std::move(then)); },
            .makeEditorState = [this](ScreenshotDocument document) -> ScreenshotEditorState& {
                return makeEditorState(std::move(document));
            },
            .editor = [this](const base::Uuid& id) -> const ScreenshotEditorState* { return editor(id); },
            .recentIDs = [this] { return recentIDs(); },
            .setRecentIDs = [this](std::vector<base::Uuid> ids) { setRecentIDs(std::move(ids)); } });
    housekeeping_->start();
}

// ---- Keeping a document's history entry current

void ScreenshotWorkspace::recordInHistory(ScreenshotDocument document, bool force, Recorded done,
    QImage rendered, std::shared_ptr<PreparedCaptureImage> prepared)
{
    history_->record(std::move(document), force, std::move(done), std::move(rendered), std::move(prepared));
}

// ---- What leaves an editor

void ScreenshotWorkspace::prepareForTermination(std::function<void(std::optional<std::string>)> completion)
{
    std::vector<ScreenshotDocument> documents;
    for (const auto& [id, state] : editors()) {
        documents.push_back(state->document());
    }
    output_->finishForQuit(std::move(documents), std::move(completion));
}

// ---- The capture

void ScreenshotWorkspace::returnUnkeptEntry(const ClipboardEntry& entry)
{
    model_.history().returnUnkeptFiles(entry);
}

// ---- What the editor offers

bool ScreenshotWorkspace::supports(ShotWorkspaceOperation operation) const
{
    switch (operation) {
    case ShotWorkspaceOperation::copy:
    case ShotWorkspaceOperation::saveAs:
    case ShotWorkspaceOperation::saveProject:
    case ShotWorkspaceOperation::copyImageReference:
    case ShotWorkspaceOperation::copyOriginal:
    case ShotWorkspaceOperation::share:
    case ShotWorkspaceOperation::openFiles:
    case ShotWorkspaceOperation::recentImages:
    case ShotWorkspaceOperation::pin:
    case ShotWorkspaceOperation::print:
    case ShotWorkspaceOperation::savePreset:
    case ShotWorkspaceOperation::presetFiles:
    case ShotWorkspaceOperation::makeIndependentCopy:
    case ShotWorkspaceOperation::backgroundImage:
        return true;
    case ShotWorkspaceOperation::upload:
    case ShotWorkspaceOperation::imageHostingSettings:
        return services_.uploads != nullptr;
    default:
        return false;
    }
}

void ScreenshotWorkspace::dismissPreview(ScreenshotEditorState& state, bool)
{
    tiles_->dismiss(state.document().id);
}

// ---- The tray's commands

void ScreenshotWorkspace::restoreRecentPreview()
{
    if (recentIDs().empty()) {
        return;
    }
    if (ScreenshotEditorState* state = editor(recentIDs().front())) {
        // Shown on the shelf with the stack unfolded: the docked tiles come back with it.
        presentPreview(*state);
    }
}

// ---- Shortcuts

void ScreenshotWorkspace::perform(ShortcutAction action)
{
    if (action == ShortcutAction::editRecentImage) {
        editRecentImage();
        return;
    }
    if (auto start = captureStartFor(action)) {
        beginCapture(start->previousArea, start->mode, start->translates);
    }
}

bool ScreenshotWorkspace::performs(ShortcutAction action) const
{
    return action == ShortcutAction::editRecentImage || captureStartFor(action).has_value();
}

} // namespace quillarbor

#include "moc_ScreenshotWorkspace.cpp"
