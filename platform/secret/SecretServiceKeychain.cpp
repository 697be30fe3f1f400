#include "platform/secret/SecretServiceKeychain.h"

#include <libsecret/secret.h>

#include <fmt/format.h>

#include <utility>

namespace quillarbor::platform {

namespace {

const SecretSchema* passwordSchema()
{
    static const SecretSchema schema = {
        "wynmora.Quillarbor.Password",
        SECRET_SCHEMA_NONE,
        {
            { "service", SECRET_SCHEMA_ATTRIBUTE_STRING },
            { "account", SECRET_SCHEMA_ATTRIBUTE_STRING },
            { nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING },
        },
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
    };
    return &schema;
}

// Takes the error (and frees it). No bus, or nobody owning the Secret Service's name, means
// there is no keyring to ask at all.
KeychainError keychainError(GError* error, const char* fallback)
{
    if (error == nullptr) {
        return KeychainError { KeychainError::Kind::failed, fallback };
    }
    const bool unavailable = error->domain == G_IO_ERROR
        || g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN)
        || g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER)
        || g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NO_SERVER)
        || g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_SPAWN_SERVICE_NOT_FOUND)
        || g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_SPAWN_CHILD_EXITED)
        || g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_SPAWN_EXEC_FAILED);
    KeychainError result { unavailable ? KeychainError::Kind::unavailable : KeychainError::Kind::failed,
        error->message != nullptr ? error->message : fallback };
    g_error_free(error);
    return result;
}

} // namespace

SecretServiceKeychain::SecretServiceKeychain(MainThread& mainThread)
    : mainThread_(mainThread), worker_("com.quillarbor.keychain")
{ }

SecretServiceKeychain::~SecretServiceKeychain() = default;

void SecretServiceKeychain::read(
    std::string service, std::string account, std::function<void(ReadResult)> completion)
{
    worker_.async([main = &mainThread_, service = std::move(service), account = std::move(account),
                      completion = std::move(completion)]() mutable {
        GError* error = nullptr;
        gchar* secret = secret_password_lookup_sync(passwordSchema(), nullptr, &error, "service",
            service.c_str(), "account", account.c_str(), nullptr);
        ReadResult result = std::optional<std::string>();
        if (error != nullptr) {
            result = std::unexpected(keychainError(error, "the keyring could not be read"));
        } else if (secret != nullptr) {
            result = std::optional<std::string>(secret);
            secret_password_free(secret);
        }
        main->post([completion = std::move(completion), result = std::move(result)] { completion(result); });
    });
}

void SecretServiceKeychain::save(
    std::string service, std::string account, std::string secret, std::function<void(WriteResult)> completion)
{
    worker_.async([main = &mainThread_, service = std::move(service), account = std::move(account),
                      secret = std::move(secret), completion = std::move(completion)]() mutable {
        GError* error = nullptr;
        const std::string label = fmt::format("Quillarbor: {} ({})", service, account);
        const gboolean stored = secret_password_store_sync(passwordSchema(), SECRET_COLLECTION_DEFAULT,
            label.c_str(), secret.c_str(), nullptr, &error, "service", service.c_str(), "account",
            account.c_str(), nullptr);
        WriteResult result;
        if (!stored || error != nullptr) {
            result = std::unexpected(keychainError(error, "the keyring did not store the secret"));
        }
        // The worker's copy of the secret goes before the answer does.
        std::fill(secret.begin(), secret.end(), '\0');
        main->post([completion = std::move(completion), result = std::move(result)] { completion(result); });
    });
}

void SecretServiceKeychain::remove(
    std::string service, std::string account, std::function<void(WriteResult)> completion)
{
    worker_.async([main = &mainThread_, service = std::move(service), account = std::move(account),
                      completion = std::move(completion)]() mutable {
        GError* error = nullptr;
        // False without an error: there was nothing to delete.
        secret_password_clear_sync(passwordSchema(), nullptr, &error, "service", service.c_str(), "account",
            account.c_str(), nullptr);
        WriteResult result;
        if (error != nullptr) {
            result = std::unexpected(keychainError(error, "the keyring could not delete the secret"));
        }
        main->post([completion = std::move(completion), result = std::move(result)] { completion(result); });
    });
}

} // namespace quillarbor::platform
