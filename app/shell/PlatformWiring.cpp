#include "app/entry/DuplicateIdentity.h"
#include "app/model/AppVersion.h"
#include "app/model/BaseFolder.h"
#include "app/pasteboard/RTFDTextInspector.h"
#include "app/pasteboard/RemoteClipboardFile.h"
#include "app/permissions/AccessibilityPermissionGuideController.h"
#include "app/quickpanel/preview/RtfReader.h"
#include "app/quickpanel/preview/WebEngineSandbox.h"
#include "app/shell/LaunchWiring.h"
#include "app/ui/AppAppearance.h"
#include "app/ui/EditorWindowLifecycle.h"
#include "app/ui/TaskbarPresence.h"
#include "app/ui/WindowPresentation.h"
#include "platform/x11/QtBackgroundWork.h"
#include "platform/x11/X11ConcealedWindows.h"

#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <unistd.h>

namespace quillarbor::launch {

void prepareToolkit(const std::filesystem::path& baseFolder)
{
    // Wayland sessions are not supported; XWayland serves the X11 backends.
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    WebEngineSandbox::setStartRecord(baseFolder / baseFolderPaths::previewEngineStart, appVersionString());
}

void nameApplication()
{
    QApplication::setApplicationName(QString::fromUtf8(applicationName));
    QApplication::setDesktopFileName(QString::fromUtf8(applicationIdentifier));
    QApplication::setQuitOnLastWindowClosed(false);
}

void installDuplicateInspectorsForRun()
{
    // One reader for the whole run, so its cache serves every comparison.
    auto flatRTFD
        = std::make_shared<RTFDTextInspector>([](std::string_view rtf) -> std::optional<std::string> {
              std::optional<RtfDocument> document = readRtf(rtf);
              if (!document || document->embedsObjects) {
                  return std::nullopt;
              }
              return document->text.toStdString();
          });
    installDuplicateInspectors({
        .flatRTFDText
        = [flatRTFD](
              const ClipboardRepresentation& representation) { return flatRTFD->text(representation); },
        .isRemoteImage = RemoteClipboardFile::isRemoteImage,
    });
}

HistoryOpening::HistoryOpening(const std::filesystem::path& baseFolder, base::Settings& settings)
    : storage(opened.get_future()), history(std::make_shared<HistoryStore::PendingLoad>()),
      abandoning(history.get(), [](HistoryStore::PendingLoad* pending) { pending->abandon(); })
{
    auto openStorage = [this, folder = baseFolder, &settings, history = history] {
        AppModel::Storage openedStorage = AppModel::openStorage(folder, settings, history);
        std::move_only_function<void()> readHistory = std::exchange(openedStorage.readHistory, nullptr);
        opened.set_value(std::move(openedStorage));
        if (readHistory && history->awaitAsked()) {
            readHistory();
        }
    };
    try {
        opening = std::jthread(openStorage);
    } catch (const std::system_error&) {
        storage = std::async(std::launch::deferred,
            [folder = baseFolder, &settings] { return AppModel::openStorage(folder, settings); });
    }
}

DesktopLook::DesktopLook(PlatformServices& platform, base::Settings& settings)
    : applied([&] {
          setDesktopPreferences(&platform.desktopPreferences);
          TaskbarPresence::instance().setHints(&platform.taskbarHints);
          applyAppAppearance(settings.text(appearanceSettings::appAppearance, "system"));
          updateActivationPolicy(showInDockSetting(settings), true);
          EditorWindowLifecycle::instance().setSettings(&settings);
      }),
      permissionChecks(platform.desktopCapabilities), installed([&] {
          installSystemPermissionChecks(&permissionChecks);
          AccessibilityPermissionGuideController::setSharedScheduler(&platform.scheduler);
      }),
      appearanceObserver(settings.observeAll([&settings](const std::string& key) {
          if (key != appearanceSettings::appAppearance && key != appearanceSettings::showInDock) {
              return;
          }
          // Observers may run on the thread that noticed the change.
          QMetaObject::invokeMethod(qApp, [&settings, key] {
              if (key == appearanceSettings::appAppearance) {
                  applyAppAppearance(settings.text(appearanceSettings::appAppearance, "system"));
              } else {
                  updateActivationPolicy(showInDockSetting(settings), true);
              }
          });
      }))
{ }

std::vector<QRectF> EngineTextRectangleDetector::detectTextRectangles(const QImage& image)
{
    return quillarbor::detectTextRectangles(image, recognizer_);
}

std::vector<QRectF> EngineTextRectangleDetector::groupTextRectangles(const std::vector<QRectF>& boxes)
{
    return quillarbor::groupTextRectangles(boxes);
}

namespace {

CaptureCoordinator::Services captureServicesFor(
    Capture& capture, PlatformServices& platform, base::Settings& settings)
{
    CaptureCoordinator::Services services { capture.screens, capture.windowList, capture.grabber,
        platform.hotKeys, platform.mainThread, platform.scheduler, settings, capture.capturePanels,
        capture.textDetector,
        [&workspace = platform.workspace]() -> std::optional<std::int32_t> {
            if (auto front = workspace.frontmostApplication(); front && front->processIdentifier > 0) {
                return front->processIdentifier;
            }
            return std::nullopt;
        },
        capture.reduceMotion, static_cast<std::int32_t>(::getpid()) };
    services.activeWindow = [&workspace = platform.workspace]() -> std::optional<std::uint32_t> {
        if (const platform::Workspace::Window window = workspace.activeWindow()) {
            return window;
        }
        return std::nullopt;
    };
    // A compositing manager keeps every window's picture, from which the grabs compose what our
    // windows cover; without one, the windows must be out of the way while the screen is read.
    services.concealOwnWindows
        = [&capturePanels = capture.capturePanels,
              &desktopCapabilities
              = platform.desktopCapabilities]() -> std::unique_ptr<platform::ConcealedWindows> {
        if (desktopCapabilities.hasCompositor()) {
            return nullptr;
        }
        const std::vector<std::uint32_t> panels = capturePanels.windowIDs();
        std::vector<std::uint32_t> windows;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            const auto id = static_cast<std::uint32_t>(widget->internalWinId());
            if (widget->isVisible() && id != 0
                && std::find(panels.begin(), panels.end(), id) == panels.end()) {
                windows.push_back(id);
            }
        }
        return platform::X11ConcealedWindows::conceal(windows);
    };
    return services;
}

} // namespace

Capture::Capture(PlatformServices& platform, base::Settings& settings)
    : presentsOnDesktop([&] {
          // A drop of an editor's image into another application hands it the activation.
          WindowPresentation::instance().setDesktop(&windowList, &platform.workspace, ::getpid());
          WindowPresentation::instance().setBackground(platform::startBackgroundWork);
      }),
      buffersPrepared([this] { grabber.prepareDisplayBuffers(); }),
      reduceMotion(
          [&desktopPreferences = platform.desktopPreferences] { return desktopPreferences.reduceMotion(); }),
      capturePanels(screens, platform.scheduler, reduceMotion),
      captureServices(captureServicesFor(*this, platform, settings)),
      handoffAnimator(screens, platform.scheduler, reduceMotion)
{ }

} // namespace quillarbor::launch
