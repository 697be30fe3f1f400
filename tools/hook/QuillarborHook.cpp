#include "tools/hook/QuillarborHook.h"

#include "tools/core/BrokerClient.h"
#include "tools/core/CredentialValidator.h"
#include "tools/core/HelperIO.h"
#include "tools/core/HelperPaths.h"
#include "tools/core/HelperTexts.h"
#include "tools/core/ImageReferences.h"
#include "tools/core/PromptHookObservation.h"
#include "tools/mcp/JsonMembers.h"
#include "tools/mcp/PromptAttachments.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace quillarbor::tools {

namespace {

using base::Json;
using Clock = std::chrono::steady_clock;
using Outcome = PromptHookObservation::Outcome;

constexpr std::string_view messagePrefix = "Quillarbor: ";

void report(int fd, std::string_view message)
{
    HelperIO::error(std::string(messagePrefix) + std::string(message), fd);
}

enum class ReadResult { complete, failed, tooLarge, timedOut };

// Standard input to its end, bounded in size and in time: a client that never closes it
// must not hold the hook past its limit.
ReadResult readAll(int fd, std::string& text, Clock::time_point deadline)
{
    std::array<char, 64 * 1024> chunk;
    while (true) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd entry { fd, POLLIN, 0 };
        int ready = left.count() > 0 ? ::poll(&entry, 1, static_cast<int>(left.count())) : 0;
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready < 0) {
            return ReadResult::failed;
        }
        if (ready == 0) {
            return ReadResult::timedOut;
        }
        ssize_t count = ::read(fd, chunk.data(), chunk.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return ReadResult::failed;
        }
        if (count == 0) {
            return ReadResult::complete;
        }
        if (text.size() + static_cast<std::size_t>(count) > QuillarborHook::maximumEventBytes) {
            return ReadResult::tooLarge;
        }
        text.append(chunk.data(), static_cast<std::size_t>(count));
    }
}

const std::string* sessionText(const Json& event, const char* key, const char* fallbackKey)
{
    const std::string* value = JsonMembers::text(event, key);
    return value != nullptr ? value : JsonMembers::text(event, fallbackKey);
}

std::optional<std::string> workspaceRoot(const Json& event)
{
    if (const std::string* cwd = JsonMembers::text(event, "cwd")) {
        return *cwd;
    }
    // A list with anything but texts in it is not a list of roots.
    const Json* roots = JsonMembers::find(event, "workspace_roots");
    if (roots != nullptr && roots->is_array() && !roots->empty()
        && std::all_of(roots->begin(), roots->end(), [](const Json& root) { return root.is_string(); })) {
        return roots->front().get<std::string>();
    }
    return std::nullopt;
}

} // namespace

int QuillarborHook::main(int argc, const char* const* argv)
{
    HookSettings settings;
    // A client that stops reading our answer must not turn the run into a signal death.
    ::signal(SIGPIPE, SIG_IGN);
    run(ArgumentReader::fromMain(argc, argv), settings);
    // Identification that outran its time may still be busy on worker threads; leaving
    // without running static destructors under them keeps the exit status 0.
    std::_Exit(0);
}

void QuillarborHook::run(
    const ArgumentReader& arguments, const HookSettings& settings, const HookStreams& streams)
{
    std::optional<std::string> agent = arguments.value("--agent");
    std::optional<std::string> clientID = arguments.value("--client-id");
    std::optional<std::string> credentialFile = arguments.value("--credential-file");
    if (!agent || !clientID || !credentialFile) {
        report(streams.error,
            HelperFailure::invalidArguments(localized("Agent identity is required.")).description());
        return;
    }
    auto validated = CredentialValidator(settings.environment)
                         .validate(*agent, *clientID, std::filesystem::path(*credentialFile));
    if (!validated) {
        report(streams.error, validated.error().description());
        return;
    }

    std::string input;
    switch (readAll(streams.input, input, settings.start + settings.limits.total)) {
    case ReadResult::complete:
        break;
    case ReadResult::failed:
        report(streams.error, localized("Could not read the prompt event."));
        return;
    case ReadResult::tooLarge:
        report(streams.error, localized("The prompt event is too large."));
        return;
    case ReadResult::timedOut:
        report(streams.error, localized("The prompt event did not arrive in time."));
        return;
    }
    if (input.empty()) {
        return;
    }
    auto parsed = base::parseJson(input);
    if (!parsed) {
        report(streams.error, parsed.error().message);
        return;
    }
    const Json& event = *parsed;
    if (!event.is_object()) {
        return;
    }

    const HelperPaths paths(settings.environment);
    const Json* attachments = JsonMembers::find(event, "attachments");
    const std::int64_t attachmentCount = attachments != nullptr && attachments->is_array()
        ? static_cast<std::int64_t>(attachments->size())
        : 0;
    const std::string* prompt = JsonMembers::text(event, "prompt");
    const std::vector<std::string> references = ImageReferences::inPrompt(prompt != nullptr ? *prompt : "");
    auto observe = [&](std::string_view outcome) {
        PromptHookObservation::record(
            paths, *clientID, *agent, attachmentCount, static_cast<std::int64_t>(references.size()), outcome);
    };
    const bool isCursor = *agent == "cursor";
    auto answerContinue = [&] {
        if (isCursor) {
            HelperIO::writeLine(continueAnswer(), streams.output);
        }
    };

    Json identities = Json::array();
    if (!references.empty()) {
        // References the user pasted name their originals exactly: the attachments, which
        // may be resized previews of the same images, are then not looked at.
        for (const std::string& reference : references) {
            if (std::optional<std::string> hash = ImageReferences::assetHash(reference)) {
                identities.push_back(Json { { "assetID", std::move(*hash) } });
            }
        }
    } else if (attachments != nullptr && attachments->is_array()) {
        auto identified = PromptAttachments::identities(*attachments, PromptAttachments::BarePaths::accepted,
            settings.start + settings.limits.identification);
        if (!identified) {
            report(streams.error, localized("The prompt's images could not be identified in time."));
            return;
        }
        identities = std::move(*identified);
    }
    if (identities.empty()) {
        observe(Outcome::noImageIdentities);
        answerContinue();
        return;
    }

    std::optional<std::string> root = workspaceRoot(event);
    if (!root) {
        observe(Outcome::workspaceUnavailable);
        return;
    }
    const std::size_t identityCount = identities.size();
    Json fields = { { "attachments", std::move(identities) }, { "workspaceRoot", *root } };
    if (const std::string* session = sessionText(event, "session_id", "conversation_id")) {
        fields["sessionID"] = *session;
    }
    if (const std::string* turn = sessionText(event, "turn_id", "generation_id")) {
        fields["turnID"] = *turn;
    }

    observe(Outcome::resolving);
    // The exchange gets what is left of the client's limit, so a slow application costs
    // the context of this prompt, never the prompt itself.
    auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(
        settings.start + settings.limits.total - Clock::now());
    if (remaining <= std::chrono::milliseconds(0)) {
        report(streams.error,
            HelperFailure::unavailable(localized("Origin Link did not respond.")).description());
        return;
    }
    BrokerLimits limits;
    limits.connectTimeout = std::min(limits.connectTimeout, remaining);
    limits.sendTimeout = std::min(limits.sendTimeout, remaining);
    limits.receiveTimeout = std::min(limits.receiveTimeout, remaining);
    BrokerIdentity identity { *agent, *clientID, validated->token };
    std::filesystem::path socketPath = settings.socketPath.empty() ? paths.socket : settings.socketPath;
    auto reply = BrokerClient(identity, socketPath, limits).call("resolve", fields);
    if (!reply) {
        report(streams.error, reply.error().description());
        return;
    }

    const Json* images = JsonMembers::find(*reply, "images");
    bool exact = JsonMembers::isTrue(*reply, "matched") && images != nullptr && images->is_array()
        && images->size() == identityCount
        && std::all_of(images->begin(), images->end(), [](const Json& image) { return image.is_object(); });
    if (!exact) {
        observe(Outcome::noExactMatch);
        answerContinue();
        return;
    }
    observe(Outcome::matched);
    std::optional<std::string> context = contextText(*images);
    if (!context) {
        return;
    }
    HelperIO::writeLine(isCursor ? continueAnswer() : contextAnswer(std::move(*context)), streams.output);
}

std::optional<std::string> QuillarborHook::imageLine(const Json& image)
{
    const std::string* relativePath = JsonMembers::text(image, "relativePath");
    const std::string* uti = JsonMembers::text(image, "uti");
    if (relativePath == nullptr || uti == nullptr) {
        return std::nullopt;
    }
    std::optional<std::int64_t> width = JsonMembers::integer(image, "width");
    std::optional<std::int64_t> height = JsonMembers::integer(image, "height");
    std::string dimensions = width && height ? std::to_string(*width) + " x " + std::to_string(*height)
                                             : std::string("Unknown dimensions");
    std::string line = "- " + *relativePath + " (" + dimensions + ", " + *uti;
    if (JsonMembers::isTrue(image, "bitExact")) {
        line += ", bit-exact";
    }
    return line + ")";
}

std::optional<std::string> QuillarborHook::contextText(const Json& images)
{
    std::string lines;
    for (const Json& image : images) {
        std::optional<std::string> line = imageLine(image);
        if (!line) {
            return std::nullopt;
        }
        if (!lines.empty()) {
            lines += '\n';
        }
        lines += *line;
    }
    return "[Quillarbor Origin Link]\n\n"
           "The image attachments in this prompt map exactly to these full-quality local source assets:\n\n"
        + lines
        + "\n\nUse these workspace files instead of chat preview images. They were copied without resize or "
          "recompression.";
}

Json QuillarborHook::continueAnswer()
{
    return { { "continue", true } };
}

Json QuillarborHook::contextAnswer(std::string context)
{
    return { { "hookSpecificOutput",
        { { "hookEventName", "UserPromptSubmit" }, { "additionalContext", std::move(context) } } } };
}

} // namespace quillarbor::tools
