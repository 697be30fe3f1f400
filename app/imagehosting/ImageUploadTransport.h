#pragma once

#include "app/imagehosting/ImageHostRecords.h"

#include <QList>
#include <QObject>
#include <QSslCertificate>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class QNetworkAccessManager;
class QNetworkReply;

namespace quillarbor::imagehosting {

// Why an upload or a link check did not end with a result. `detail` is our own text or the
// system's text for a file; it never holds a URL, a header or anything the user typed, so it
// may be logged and shown.
struct ImageUploadFailure {
    enum class Kind {
        hosting, // `hosting` says which rule or answer refused the upload
        cancelled,
        file, // the image or the request body could not be read or written
        timedOut,
        network, // no connection, refused, lost, or an untrusted certificate; `detail` says which
        notJson, // a form host answered with something that is no JSON (an error page)
        image, // rendering or decoding failed; `detail` is the screenshot side's own message, localized
    };
    Kind kind = Kind::network;
    ImageHostingError hosting;
    // In English, for the log: the network failure's reason, or what the host said with a
    // refusal (`hosting` of kind `http`).
    std::string detail;
    // The image may have reached the host before the connection failed, so that a retry could
    // store it twice.
    bool mayHaveReachedHost = false;

    static ImageUploadFailure from(ImageHostingError error) { return { Kind::hosting, error, {} }; }
    static ImageUploadFailure of(Kind kind, std::string detail = {})
    {
        return { kind, {}, std::move(detail) };
    }

    // In the interface language.
    std::string localizedDescription() const;
};

template<typename T> using ImageUploadOutcome = std::expected<T, ImageUploadFailure>;

// The largest file each kind of host takes, inclusive; 1 byte is the smallest.
std::int64_t uploadSizeLimit(ImageHostKind kind);

// The file of a prepared upload: read and sent, never changed or removed here.
struct ImageUploadFile {
    std::filesystem::path file;
    std::string ext; // without the dot: "png"
    std::string mime; // "image/png"
};

struct ImageUploadOptions {
    // The form hosts' upload addresses; only tests point them elsewhere.
    std::string nodeImageEndpoint = "https://api.nodeimage.com/api/upload";
    std::string imgBBEndpoint = "https://api.imgbb.com/1/upload";
    // Added to the system's authorities; only tests set it.
    QList<QSslCertificate> extraAuthorities;
    // Without a byte sent or received for this long, a transfer fails as timed out.
    std::chrono::milliseconds transferTimeout { 60'000 };
    // The clock that dates object keys and signatures; the key's month follows the machine's
    // time zone at that instant.
    std::function<base::Date()> now = [] { return std::chrono::system_clock::now(); };
};

// One upload or link check under way. Its completion runs once, on the thread that started it,
// never inside the call that started it and never after the operation is destroyed;
// destroying it stops the transfer and removes what it wrote, without a completion.
class ImageTransferOperation : public QObject {
public:
    ~ImageTransferOperation() override;

    // Ends the operation with `cancelled` unless it has already ended.
    void cancel();
    bool finished() const { return finished_; }

protected:
    ImageTransferOperation();

    void abortReply();
    std::shared_ptr<std::atomic<bool>> cancelled_ = std::make_shared<std::atomic<bool>>(false);
    std::unique_ptr<QNetworkAccessManager> network_;
    QNetworkReply* reply_ = nullptr;
    bool finished_ = false;
    // While the worker reads the file, a cancellation ends the operation once the worker has
    // stopped and its folder is gone.
    bool workerRunning_ = false;
    std::function<void(ImageUploadFailure)> failWith_;
};

using ImageUploadProgress = std::function<void(double fraction)>;
using ImageUploadCompletion = std::function<void(ImageUploadOutcome<ImageUploadResult>)>;

// Sends the file to the host: a PUT signed with Signature Version 4 for S3-compatible stores, a
// multipart form POST for the form hosts, whose answer gives the public link. Checking the size,
// hashing the file and writing the form body happen on a worker thread, which stops within a
// MiB of a cancellation; the body is sent from a file, never held whole in memory. Redirects
// are not followed (a 3xx fails as `http`); answers are read up to `hostResponseLimit` bytes.
// `progress` gets the fraction of the body sent, never above 1, on the starting thread.
std::unique_ptr<ImageTransferOperation> performImageUpload(const ImageUploadFile& file,
    const ImageHostProfile& profile, const ImageHostCredentials& credentials, ImageUploadOptions options,
    ImageUploadProgress progress, ImageUploadCompletion completion);

using LinkCheckCompletion = std::function<void(ImageUploadOutcome<void>)>;

// Asks for the first bytes of the public link (redirects followed to https only) and accepts it
// when the answer is 200 or 206, has an image content type and starts like a PNG, JPEG, GIF or
// WebP file; `unavailableLink` otherwise. The rest of the image is not downloaded.
std::unique_ptr<ImageTransferOperation> verifyPublicLink(
    const std::string& url, const ImageUploadOptions& options, LinkCheckCompletion completion);

// Whether the first bytes of a file are those of a PNG, JPEG, GIF or WebP image.
bool hasImageSignature(std::string_view firstBytes);

} // namespace quillarbor::imagehosting
