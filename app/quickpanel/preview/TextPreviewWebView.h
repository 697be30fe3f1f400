#pragma once

#include <QJsonObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QWidget>

#ifndef Q_MOC_RUN
#include "app/quickpanel/preview/QuickPanelTextDocument.h"
#include "base/Uuid.h"
#include <functional>
#include <optional>
#endif

class QLabel;

namespace quillarbor {

class PreviewWebPage;

// One web view for the run that renders text documents with the application's page. The
// web engine is loaded when the first one is made; when it cannot be, the view says so in
// place of the page. A payload set before the page finished loading is sent when it has; an
// unchanged payload is never sent twice. `onReady` runs when a render has settled, also when
// the page could not render it.
class TextPreviewWebView final : public QWidget {
    Q_OBJECT

public:
    explicit TextPreviewWebView(QWidget* parent = nullptr);
    ~TextPreviewWebView() override;

    // False when the sanitiser is missing: entry documents must then be shown as plain text.
    bool canRenderEntryHtml() const { return sanitizerAvailable_; }

    void update(const base::Uuid& entryID, const QuickPanelTextDocument& document, bool dark);
    std::function<void()> onReady;
    // Opens web and mail links; the desktop's handler by default.
    std::function<void(const QUrl&)> openExternally;
    // The page finished loading, for the first preview's breakdown.
    std::function<void()> onPageLoaded;

    bool isPageLoaded() const { return ready_; }
    int sentPayloadCount() const { return sentPayloads_; }
    // The message shown when the engine could not be loaded; nullptr while the page is.
    QLabel* engineProblem() const { return problem_; }
    bool isImageReleased(const QUrl& url) const;
    // Runs script in the page, for tests.
    void runScript(const QString& script, std::function<void(const QVariant&)> done);

private:
    void renderIfReady();
    void renderSettled(int token);

    PreviewWebPage* page_ = nullptr;
    QLabel* problem_ = nullptr;
    bool sanitizerAvailable_ = false;
    bool ready_ = false;
    QJsonObject payload_;
    std::optional<QJsonObject> previousPayload_;
    int nextToken_ = 0;
    int sentPayloads_ = 0;
};

} // namespace quillarbor
