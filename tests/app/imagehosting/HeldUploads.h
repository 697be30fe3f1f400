#pragma once

#include "app/imagehosting/ImageUploadCoordinator.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>

// For the tests and benchmarks of what shows upload jobs (the controls, the Image Hosting page):
// jobs that stay where the test leaves them, and hosts and records as a user keeps them.
namespace quillarbor::imagehosting {

// A transfer or link check that ends only when its completion, kept by HeldUploads, is called.
class HeldTransfer final : public ImageTransferOperation { };

// Upload services whose preparations, transfers and link checks wait for the caller: each
// completion is kept in order of the calls, to be answered when the test says.
struct HeldUploads {
    std::deque<ImageUploadServices::PrepareCompletion> preparations;
    std::deque<ImageUploadCompletion> uploads;
    std::deque<LinkCheckCompletion> checks;
    ImageUploadProgress progress; // the last transfer's
    int settingsOpened = 0;
    // Reported by each transfer as it starts, when set: a job seen mid-upload.
    std::optional<double> startingProgress;

    ImageUploadServices services()
    {
        ImageUploadServices services;
        services.prepare = [this](const ImageUploadSource&, const ImageHostProfile&, std::stop_token,
                               std::weak_ptr<void>, ImageUploadServices::PrepareCompletion completion) {
            preparations.push_back(std::move(completion));
        };
        services.upload = [this](const ImageUploadFile&, const ImageHostProfile&, const ImageHostCredentials&,
                              ImageUploadProgress reported, ImageUploadCompletion completion) {
            progress = std::move(reported);
            if (startingProgress) {
                progress(*startingProgress);
            }
            uploads.push_back(std::move(completion));
            return std::make_unique<HeldTransfer>();
        };
        services.verifyLink = [this](const std::string&, LinkCheckCompletion completion) {
            checks.push_back(std::move(completion));
            return std::make_unique<HeldTransfer>();
        };
        services.clipboardChangeCount = [] { return 1; };
        services.openImageHostingSettings = [this] { ++settingsOpened; };
        return services;
    }
};

// A host of `kind` with every field a user fills in, example values throughout.
inline ImageHostProfile sampleHostProfile(ImageHostKind kind, std::string name)
{
    ImageHostProfile profile;
    profile.kind = kind;
    profile.name = std::move(name);
    profile.accountID = "0123456789abcdef";
    profile.bucket = "shots";
    profile.endpoint = kind == ImageHostKind::s3 ? "https://s3.example.com" : "";
    profile.region = kind == ImageHostKind::s3 ? "eu-central-1" : "auto";
    profile.publicURL = "https://images.example.com";
    return profile;
}

// The history's record of shot-<index>.png uploaded to `profile` at `date`, its size growing
// with the index; no title.
inline ImageUploadResult sampleUploadRecord(const ImageHostProfile& profile, int index, base::Date date)
{
    ImageUploadResult record;
    record.date = date;
    record.profileID = profile.id;
    record.hostName = profile.displayName();
    record.url = "https://images.example.com/quillarbor/2026/12/shot-" + std::to_string(index) + ".png";
    record.byteCount = 180'000 + index * 1'000;
    return record;
}

} // namespace quillarbor::imagehosting
