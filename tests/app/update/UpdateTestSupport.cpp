#include "tests/app/update/UpdateTestSupport.h"

#include "app/update/UpdateInstaller.h"
#include "base/Base64.h"
#include "tests/support/TemporaryDirectory.h"

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <sys/stat.h>

namespace quillarbor::testing {

FeedSigningKey::FeedSigningKey()
{
    EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
    EXPECT_NE(key, nullptr);
    key_ = key;
    std::size_t length = publicKey_.size();
    EXPECT_EQ(EVP_PKEY_get_raw_public_key(key, publicKey_.data(), &length), 1);
}

FeedSigningKey::~FeedSigningKey()
{
    EVP_PKEY_free(static_cast<EVP_PKEY*>(key_));
}

std::string FeedSigningKey::publicKeyBase64() const
{
    return base::base64Encode(
        std::string_view(reinterpret_cast<const char*>(publicKey_.data()), publicKey_.size()));
}

std::string FeedSigningKey::sign(std::string_view message) const
{
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    std::string signature(64, '\0');
    std::size_t length = signature.size();
    EXPECT_EQ(EVP_DigestSignInit(context, nullptr, nullptr, nullptr, static_cast<EVP_PKEY*>(key_)), 1);
    EXPECT_EQ(EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &length,
                  reinterpret_cast<const unsigned char*>(message.data()), message.size()),
        1);
    EVP_MD_CTX_free(context);
    return signature;
}

std::string FeedSigningKey::signedFeed(std::string_view payload) const
{
    const std::string signature = sign(std::string(update::feedSignatureContext) + std::string(payload));
    return base::base64Encode(signature) + "\n" + std::string(payload);
}

nlohmann::json feedPayload(std::int64_t generatedAtMs, const std::vector<update::UpdateItem>& releases)
{
    nlohmann::json list = nlohmann::json::array();
    for (const update::UpdateItem& item : releases) {
        list.push_back(
            { { "version", item.version }, { "displayVersion", item.displayVersion }, { "notes", item.notes },
                { "archive",
                    { { "url", item.archive.url }, { "size", item.archive.size },
                        { "sha256", item.archive.sha256 } } } });
    }
    return { { "generatedAt", generatedAtMs }, { "releases", list } };
}

void writeTarArchive(const std::filesystem::path& path, const std::vector<ArchiveEntry>& entries)
{
    archive* writer = archive_write_new();
    archive_write_set_format_pax_restricted(writer);
    archive_write_add_filter_xz(writer);
    ASSERT_EQ(archive_write_open_filename(writer, path.c_str()), ARCHIVE_OK);
    for (const ArchiveEntry& item : entries) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, item.path.c_str());
        archive_entry_set_perm(entry, item.mode);
        switch (item.kind) {
        case ArchiveEntry::Kind::file:
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_size(entry, static_cast<la_int64_t>(item.contents.size()));
            break;
        case ArchiveEntry::Kind::folder:
            archive_entry_set_filetype(entry, AE_IFDIR);
            break;
        case ArchiveEntry::Kind::symlink:
            archive_entry_set_filetype(entry, AE_IFLNK);
            archive_entry_set_symlink(entry, item.linkTarget.c_str());
            break;
        case ArchiveEntry::Kind::hardlink:
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_hardlink(entry, item.linkTarget.c_str());
            break;
        case ArchiveEntry::Kind::fifo:
            archive_entry_set_filetype(entry, AE_IFIFO);
            break;
        }
        ASSERT_EQ(archive_write_header(writer, entry), ARCHIVE_OK) << archive_error_string(writer);
        if (item.kind == ArchiveEntry::Kind::file && !item.contents.empty()) {
            archive_write_data(writer, item.contents.data(), item.contents.size());
        }
        archive_entry_free(entry);
    }
    archive_write_close(writer);
    archive_write_free(writer);
}

std::vector<ArchiveEntry> releaseEntries(std::string_view version, bool startable)
{
    const std::string program = startable ? "#!/bin/sh\necho 'Quillarbor " + std::string(version) + "'\n"
                                          : std::string("#!/bin/sh\nexit 3\n");
    const nlohmann::json manifest
        = { { "version", version }, { "files", { "bin/quillarbor", "libexec/quillarbor/quillarborctl" } } };
    return {
        { .path = "bin", .kind = ArchiveEntry::Kind::folder, .mode = 0755 },
        { .path = "bin/quillarbor", .contents = program, .mode = 0755 },
        { .path = "libexec/quillarbor/quillarborctl", .contents = "#!/bin/sh\n", .mode = 0755 },
        { .path = std::string(update::releaseManifestName), .contents = manifest.dump() },
    };
}

void writeReleaseFolder(const std::filesystem::path& folder, std::string_view version)
{
    for (const ArchiveEntry& entry : releaseEntries(version)) {
        if (entry.kind == ArchiveEntry::Kind::file) {
            writeFile(folder / entry.path, entry.contents);
            std::filesystem::permissions(
                folder / entry.path, static_cast<std::filesystem::perms>(entry.mode));
        }
    }
    for (const char* path : { "", "bin", "libexec", "libexec/quillarbor" }) {
        ::chmod((folder / path).c_str(), 0755);
    }
}

} // namespace quillarbor::testing
