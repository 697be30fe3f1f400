// The preview engine for the application: the module "quillarbor-preview.so" is opened on the
// first preview that needs it, so Qt WebEngine, Qt PDF, Qt Quick and the OpenGL stack are
// neither loaded nor started at launch.
#include "app/quickpanel/preview/PreviewEngine.h"

#include "base/ChildProcess.h"
#include "base/Log.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QSurfaceFormat>

#include <dlfcn.h>

#include <array>
#include <optional>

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

// The module sits beside the helper programs; the application runs from <prefix>/bin and
// finds it in <prefix>/libexec/quillarbor. Only these absolute places are tried, never the
// library search path, so neither the environment nor the working folder picks the code.
base::Result<const pe::Table*> openModule()
{
    base::Result<std::filesystem::path> folder = base::executableDirectory();
    if (!folder) {
        return base::failure(base::Error::Code::notFound,
            fmt::format("the preview engine could not be found: {}", folder.error().message));
    }
    const std::array candidates { *folder / pe::fileName,
        folder->parent_path() / "libexec" / "quillarbor" / pe::fileName };
    std::string problems;
    for (const std::filesystem::path& candidate : candidates) {
        void* handle = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* reason = ::dlerror();
            problems += fmt::format("; {}", reason != nullptr ? reason : candidate.string());
            continue;
        }
        using Entry = const pe::Table* (*)();
        auto entry = reinterpret_cast<Entry>(::dlsym(handle, pe::entryPoint));
        const pe::Table* table = entry != nullptr ? entry() : nullptr;
        if (table == nullptr || table->size != sizeof(pe::Table) || table->version != pe::version) {
            // Left open: code of a module that ran its initializers is not safe to unload.
            problems += fmt::format("; {} is from another build", candidate.string());
            continue;
        }
        return table;
    }
    return base::failure(
        base::Error::Code::notFound, fmt::format("the preview engine could not be loaded{}", problems));
}

} // namespace

base::Result<const pe::Table*> previewEngine()
{
    static std::optional<base::Result<const pe::Table*>> engine;
    if (!engine) {
        shareGraphicsContexts();
        engine = openModule();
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
