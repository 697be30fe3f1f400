#pragma once

// moc cannot parse the standard library's C++23 headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "app/screenshot/document/ScreenshotDocument.h"
#include "app/screenshot/document/ShotError.h"
#include "base/Error.h"

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#endif

#include <QImage>
#include <QObject>
#include <QString>

namespace quillarbor {

class ShotMaterials;

// The export formats, in the order the format picker lists them. The raw values are the file
// extensions too; stored nowhere yet, but append new cases only.
enum class ShotOutputFormat { png, jpeg, heic, webp, pdf };

inline constexpr ShotOutputFormat shotOutputFormats[] = { ShotOutputFormat::png, ShotOutputFormat::jpeg,
    ShotOutputFormat::heic, ShotOutputFormat::webp, ShotOutputFormat::pdf };

std::string_view rawValue(ShotOutputFormat format);
// Exactly the five raw values, case-sensitive: "PNG" or "jpg" give nothing.
std::optional<ShotOutputFormat> shotOutputFormat(std::string_view raw);
QString mimeType(ShotOutputFormat format);
// The format picker's label: the raw value in upper case.
QString displayName(ShotOutputFormat format);
bool qualityApplies(ShotOutputFormat format, bool lossless);

// Why an export failed: one of the screenshot errors, or the system's own file or process
// error with its description.
struct ShotOutputFailure {
    std::optional<ShotError> shotError;
    base::Error platformError;

    static ShotOutputFailure shot(ShotError error) { return { error, {} }; }
    static ShotOutputFailure platform(base::Error error) { return { std::nullopt, std::move(error) }; }
    bool is(ShotError error) const { return shotError == error; }
    std::string localizedDescription() const;
};

template<typename T> using ShotOutputResult = std::expected<T, ShotOutputFailure>;

// The export settings of one Save As, edited by the save dialog's accessory. Main thread
// only. Each setter notifies only when the value changes.
class ShotOutputOptions : public QObject {
    Q_OBJECT
public:
    explicit ShotOutputOptions(ScreenshotDocument document, QObject* parent = nullptr);

    ShotOutputFormat format() const { return format_; }
    double quality() const { return quality_; }
    double width() const { return width_; }
    double nativeWidth() const { return nativeWidth_; }
    bool lossless() const { return lossless_; }
    const QString& estimatedSize() const { return estimatedSize_; }
    const ScreenshotDocument& document() const { return document_; }

    void setFormat(ShotOutputFormat format);
    void setQuality(double quality);
    void setWidth(double width);
    void setLossless(bool lossless);
    void setEstimatedSize(const QString& text);

    // Identifies one estimate: changes exactly when format, quality, width or lossless does.
    QString estimateKey() const;
    // JPEG would turn transparent areas white: a transparent background, or outer corners
    // that are rounded (an absent radius takes the renderer's rounded default).
    bool jpegLosesTransparency() const;

Q_SIGNALS:
    void formatChanged();
    void qualityChanged();
    void widthChanged();
    void losslessChanged();
    void estimatedSizeChanged();
    void estimateKeyChanged();

private:
    ScreenshotDocument document_;
    ShotOutputFormat format_ = ShotOutputFormat::png;
    double quality_ = 0.9;
    double width_ = 0;
    double nativeWidth_ = 0;
    bool lossless_ = true;
    QString estimatedSize_;
};

// The document's width in pixels at scale 1 with its background, after rotation.
double nativeOutputWidth(const ScreenshotDocument& document);

// The document with its background at exactly `width` pixels (to within one): widths outside
// 1 to 100,000 and results over 160,000,000 pixels are `tooLarge` before anything is drawn;
// smaller widths are drawn directly at the reduced size. Any thread.
std::expected<QImage, ShotError> renderOutputImage(const ScreenshotDocument& document, double width,
    const ShotMaterials* materials = nullptr, std::stop_token stop = {});

// For JPEG, transparent and partly transparent pixels blended onto white; otherwise unchanged.
std::expected<QImage, ShotError> flattenOnWhite(const QImage& image, ShotOutputFormat format);

// The image as one PDF page of its own size, one point per pixel, the picture filling it; a
// picture longer than 14,400 pixels on a side gets a page scaled down to that side.
std::expected<void, ShotError> writeImagePDF(const QImage& image, const std::filesystem::path& destination);

// Where the application's WebP helper lives: beside the running program's install prefix, in
// libexec/quillarbor, never found through PATH. Empty when the running program cannot be found.
std::filesystem::path bundledWebPEncoder();

// Writes an already rendered image as a file of the format. The destination is replaced in
// one step, so it holds either its old contents or the whole new file; a new file gets 0666
// less the umask, a replaced one keeps its permissions. PDF and WebP work in one private
// temporary folder that is removed on every way out. WebP runs `webpEncoder` with the
// reference encoder's arguments and ends it (and what it started) when `timeLimit` passes or
// `stop` is requested: `interrupted`. Blocks; never call it on the main thread.
ShotOutputResult<void> writeOutputFile(const QImage& image, ShotOutputFormat format, bool lossless,
    const std::filesystem::path& destination, double quality, std::chrono::duration<double> timeLimit,
    std::stop_token stop = {}, const std::filesystem::path& webpEncoder = bundledWebPEncoder());

// The size in bytes of the file an export with these settings would write, measured by doing
// it into a temporary folder that is removed afterwards.
struct ShotOutputEstimateRequest {
    ScreenshotDocument document;
    double width = 0;
    ShotOutputFormat format = ShotOutputFormat::png;
    double quality = 0.9;
    bool lossless = true;
};
ShotOutputResult<std::int64_t> estimateOutputFileSize(const ShotOutputEstimateRequest& request,
    const ShotMaterials* materials = nullptr, std::stop_token stop = {},
    const std::filesystem::path& webpEncoder = bundledWebPEncoder());

} // namespace quillarbor
