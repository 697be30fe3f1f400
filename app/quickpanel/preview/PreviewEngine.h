#pragma once

#include "app/quickpanel/preview/TextPreviewPage.h"
#include "base/Error.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The preview engine: the two widgets of the preview that need Qt WebEngine or Qt PDF. Those
// libraries pull in Qt Quick, Qml and the OpenGL stack, whose loading and start-up would
// otherwise weigh on every launch; they are loaded with the engine, when the first rendered
// document or PDF is previewed. Everything else of the preview, and every piece of shared
// state, stays on the application's side; the engine gets what it needs passed in.
namespace quillarbor {

// The rendered-document page. The engine serves `html` at the page's address and
// `rendererScript` (when not empty) at the diagram renderer's, and asks before every
// navigation.
class PreviewWebPage : public QWidget {
public:
    struct Setup {
        QByteArray html;
        QByteArray rendererScript;
        std::function<PreviewNavigation(const QUrl& url, bool isLinkClick, bool isFirstLoad)>
            navigationPolicy;
        std::function<void(const QUrl&)> openExternally;
        // The page finished loading.
        std::function<void()> loaded;
        // The page's logic reported the render with this token as settled, showing the entry
        // named (its identifier in upper case) as its mode asks ("rendered") or as plain text
        // ("plain"), or replaced before it was drawn ("superseded").
        std::function<void(int token, const QString& entryID, const QString& outcome)> renderSettled;
    };

    using QWidget::QWidget;

    virtual void runScript(const QString& script, std::function<void(const QVariant&)> done) = 0;
    // Whether the page was let fetch this web address (its placeholder was clicked).
    virtual bool isImageReleased(const QUrl& url) const = 0;
};

// A PDF's pages, fitted to the width.
class PreviewPdfView : public QWidget {
public:
    using QWidget::QWidget;

    // `shown` runs once the document has pages to show; a document that cannot be read never
    // calls it.
    virtual void load(const QByteArray& bytes, std::function<void()> shown) = 0;
};

namespace preview_engine {

// Raise when a function is added, removed or changes its signature. Both sides come from one
// build, so C++ types cross; the size and version guard against a stray module.
inline constexpr std::uint32_t version = 2;

// The module's file name, beside the helper programs: <prefix>/libexec/quillarbor/.
inline constexpr std::string_view fileName = "quillarbor-preview.so";

inline constexpr const char* entryPoint = "quillarbor_preview_engine";

struct Table {
    std::uint32_t size;
    std::uint32_t version;
    // The page's private scheme; before the first page is made.
    void (*registerSchemes)();
    PreviewWebPage* (*makeWebPage)(PreviewWebPage::Setup setup, QWidget* parent);
    PreviewPdfView* (*makePdfView)(QWidget* parent);
};

} // namespace preview_engine

// The engine, loaded on the first call; why it could not be, when it could not. Main thread.
base::Result<const preview_engine::Table*> previewEngine();

// The engine's first call in three parts, so that its long half runs on a worker: the graphics
// context the engine shares (main thread), then the engine's code loaded and linked, not
// started (any thread, blocking for as long as that takes; after the context is made, which
// the engine's code looks for as it loads). `previewEngine` then only starts it.
void sharePreviewEngineGraphics();
void loadPreviewEngineCode();

// Which engine a start would run, as one word, so that a record of a start names it: the
// module's file (device, inode, size and modification time) where the engine is opened from
// it, "none" where no module is found, "linked" where the engine is part of the program. Any
// thread; one look at the file, the module is not opened.
std::string previewEngineIdentity();

} // namespace quillarbor

extern "C" const quillarbor::preview_engine::Table* quillarbor_preview_engine();
