// The preview engine for the application: the module "quillarbor-preview.so" is opened on the
// first preview that needs it, so Qt WebEngine, Qt PDF, Qt Quick and the OpenGL stack are
// neither loaded nor started at launch.
#include "app/quickpanel/preview/PreviewEngine.h"

#include "base/Log.h"
#include "base/ProgramModule.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QSurfaceFormat>

#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>

// Exported by Qt GUI (and used by Qt WebEngine itself) without a public declaration.
void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace quillarbor {
namespace {

namespace pe = preview_engine;

// Qt WebEngine shares its textures with the widgets through the application-wide OpenGL
// context. Linked into a program it has that context made while the application object is
// constructed, as the toolkit does for Qt::AA_ShareOpenGLContexts: either would cost every
// launch an OpenGL start-up, so the application sets neither (and the attribute set later only
// draws a warning). Loaded later the engine only warns, so the context is made here, before
// the module is opened. Without OpenGL at all the engine still renders, in software.
void shareGraphicsContexts()
{
    if (QOpenGLContext::globalShareContext() != nullptr) {
        return;
    }
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    context->setFormat(QSurfaceFormat::defaultFormat());
    if (!context->create()) {
        base::log::notice(base::LogCategory::QuickPanel,
            "no OpenGL context could be made for the preview engine; it renders in software");
        delete context;
        return;
    }
    QObject::connect(context, &QObject::destroyed, [] { qt_gl_set_global_share_context(nullptr); });
    qt_gl_set_global_share_context(context);
}

} // namespace

void sharePreviewEngineGraphics()
{
    shareGraphicsContexts();
}

void loadPreviewEngineCode()
{
    base::loadProgramModule(pe::fileName);
}

std::string previewEngineIdentity()
{
    base::Result<std::array<std::filesystem::path, 2>> candidates
        = base::programModuleCandidates(pe::fileName);
    if (!candidates) {
        return "none";
    }
    // The first module there is the one the loader opens.
    for (const std::filesystem::path& candidate : *candidates) {
        struct stat module { };
        if (::stat(candidate.c_str(), &module) == 0 && S_ISREG(module.st_mode)) {
            return fmt::format("{}:{}:{}:{}.{:09}", module.st_dev, module.st_ino, module.st_size,
                module.st_mtim.tv_sec, module.st_mtim.tv_nsec);
        }
    }
    return "none";
}

base::Result<const pe::Table*> previewEngine()
{
    static std::optional<base::Result<const pe::Table*>> engine;
    if (!engine) {
        shareGraphicsContexts();
        engine = base::openProgramModule<pe::Table>(
            pe::fileName, pe::entryPoint, pe::version, "the preview engine");
        if (*engine) {
            (**engine)->registerSchemes();
            base::log::info(base::LogCategory::QuickPanel, "the preview engine is loaded");
        } else {
            base::log::error(base::LogCategory::QuickPanel, "{}", engine->error().message);
        }
    }
    return *engine;
}

} // namespace quillarbor
