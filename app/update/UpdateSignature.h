#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The Ed25519 check of the update feed, the application's only use of libcrypto: it opens it
// as the module "quillarbor-signature.so" (beside the helpers) at the first feed it checks,
// so that its start never maps libcrypto. Tests and benchmarks link it in.
namespace quillarbor::update::signature_module {

// Raise when a function is added, removed or changes its signature.
inline constexpr std::uint32_t version = 1;
inline constexpr std::string_view fileName = "quillarbor-signature.so";
inline constexpr const char* entryPoint = "quillarbor_signature_module";

struct Table {
    std::uint32_t size;
    std::uint32_t version;
    // Whether `signature` is the Ed25519 signature of `message` by the public key.
    bool (*ed25519SignatureHolds)(
        std::string_view signature, std::string_view message, const std::array<std::uint8_t, 32>& key);
};

// The OpenSSL implementation behind the table.
bool opensslEd25519SignatureHolds(
    std::string_view signature, std::string_view message, const std::array<std::uint8_t, 32>& key);

// The table: the module's, opened on the first call, in the application; the code linked in
// elsewhere. None when the module cannot be opened (said in the log once): no signature holds.
const Table* signatureTable();

} // namespace quillarbor::update::signature_module

extern "C" const quillarbor::update::signature_module::Table* quillarbor_signature_module();
