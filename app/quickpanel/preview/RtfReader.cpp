#include "app/quickpanel/preview/RtfReader.h"

#include <QStringView>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <map>
#include <string>

namespace quillarbor {
namespace {

// Where the text of a group goes.
enum class Destination {
    body, // the document's text
    skipped, // a destination we do not show (pictures, styles, colours, metadata…)
    fontTable, // font definitions: names and families
    fieldInstruction, // a field's instruction (HYPERLINK "…")
};

struct FontDefinition {
    std::string name;
    bool fixedPitch = false;
};

// Character and destination state of one group; a nested group starts as a copy.
struct GroupState {
    Destination destination = Destination::body;
    bool bold = false;
    bool italic = false;
    int fontIndex = -1;
    int halfPoints = 24;
    int underline = 0;
    int strikethrough = 0;
    // Fallback characters that follow a \u escape.
    int unicodeSkip = 1;
    // The font a font-table group defines.
    int definingFont = -1;
    // Index into the group stack of the \field group this group is part of, or -1.
    int fieldFrame = -1;
    std::optional<QString> link;
    // The field instruction collected by a \field group.
    std::string instruction;
};

// Code points 0x80 to 0x9F of Windows-1252; the rest of the upper half is Latin-1.
constexpr std::array<char16_t, 32> windows1252High = { 0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020,
    0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C,
    0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178 };

char16_t fromWindows1252(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0) {
        return windows1252High[byte - 0x80];
    }
    return byte;
}

// Destinations whose contents are never shown as text.
bool isSkippedDestination(std::string_view word)
{
    static constexpr std::string_view words[] = { "author", "buptim", "colortbl", "comment", "creatim",
        "doccomm", "footer", "footerf", "footerl", "footerr", "footnote", "ftncn", "ftnsep", "ftnsepc",
        "header", "headerf", "headerl", "headerr", "info", "keywords", "listtable", "listoverridetable",
        "object", "operator", "pict", "printim", "private", "revtim", "rxe", "stylesheet", "subject", "tc",
        "title", "txe", "xe", "themedata", "colorschememapping", "datastore", "latentstyles", "rsidtbl",
        "generator", "xmlnstbl", "mmathPr", "pgdsctbl", "expandedcolortbl", "filetbl", "revtbl", "listtext",
        "pntext", "pntxta", "pntxtb", "nonshppict", "shppict", "fldtype", "bkmkstart", "bkmkend" };
    return std::ranges::find(words, word) != std::end(words);
}

// Destinations that hold something other than text: a picture, an object, or (as the
// macOS text system writes an attached file) the file's name and size.
bool isEmbeddedObject(std::string_view word)
{
    return word == "pict" || word == "object" || word == "shppict" || word == "NeXTGraphic";
}

bool isFixedPitchName(std::string_view name)
{
    std::string lower(name);
    std::ranges::transform(
        lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (std::string_view marker :
        { "mono", "courier", "menlo", "consolas", "monaco", "fixed", "typewriter" }) {
        if (lower.find(marker) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The target of a HYPERLINK field instruction: the first quoted argument, else the first
// word after the keyword. Switches (\l, \o …) are ignored.
std::optional<QString> hyperlinkTarget(std::string_view instruction)
{
    auto start = instruction.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    instruction.remove_prefix(start);
    constexpr std::string_view keyword = "HYPERLINK";
    if (!instruction.starts_with(keyword)) {
        return std::nullopt;
    }
    instruction.remove_prefix(keyword.size());
    while (!instruction.empty()) {
        instruction.remove_prefix(std::min(instruction.size(), instruction.find_first_not_of(" \t\r\n")));
        if (instruction.empty()) {
            break;
        }
        if (instruction.front() == '"') {
            auto end = instruction.find('"', 1);
            return QString::fromUtf8(instruction.substr(1, end == std::string_view::npos ? end : end - 1));
        }
        auto end = instruction.find_first_of(" \t\r\n");
        std::string_view word = instruction.substr(0, end);
        if (!word.starts_with('\\')) {
            return QString::fromUtf8(word);
        }
        // A switch, possibly with its own argument: skip the switch word only.
        instruction.remove_prefix(word.size());
    }
    return std::nullopt;
}

class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) { }

    std::optional<RtfDocument> read()
    {
        if (!bytes_.starts_with("{\\rtf")) {
            return std::nullopt;
        }
        while (position_ < bytes_.size()) {
            const char c = bytes_[position_];
            if (c == '{') {
                ++position_;
                if (!openGroup()) {
                    return std::nullopt;
                }
            } else if (c == '}') {
                ++position_;
                closeGroup();
                if (stack_.empty()) {
                    break;
                }
            } else if (c == '\\') {
                ++position_;
                controlSymbolOrWord();
            } else if (c == '\r' || c == '\n') {
                ++position_;
            } else {
                ++position_;
                if (pendingSkip_ > 0) {
                    --pendingSkip_;
                } else {
                    emitByte(static_cast<unsigned char>(c));
                }
            }
        }
        flushRun();
        return std::move(document_);
    }

private:
    GroupState& state() { return stack_.back(); }

    bool openGroup()
    {
        if (static_cast<int>(stack_.size()) >= rtfMaximumGroupDepth) {
            return false;
        }
        GroupState next = stack_.empty() ? GroupState {} : stack_.back();
        next.instruction.clear();
        stack_.push_back(std::move(next));
        pendingSkip_ = 0;
        formatChanged_ = true;
        return true;
    }

    void closeGroup()
    {
        if (stack_.empty()) {
            return;
        }
        GroupState& closed = stack_.back();
        if (closed.destination == Destination::fontTable && closed.definingFont >= 0 && !fontName_.empty()) {
            finishFontName();
        }
        // A frame's field index names itself or an enclosing group, so it stays valid for as
        // long as the frame does.
        stack_.pop_back();
        pendingSkip_ = 0;
        formatChanged_ = true;
    }

    void controlSymbolOrWord()
    {
        if (position_ >= bytes_.size()) {
            return;
        }
        const char c = bytes_[position_];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++position_;
            controlSymbol(c);
            return;
        }
        const std::size_t wordStart = position_;
        while (position_ < bytes_.size() && std::isalpha(static_cast<unsigned char>(bytes_[position_]))
            && position_ - wordStart < 32) {
            ++position_;
        }
        std::string_view word = bytes_.substr(wordStart, position_ - wordStart);
        std::optional<int> parameter;
        const std::size_t numberStart = position_;
        if (position_ < bytes_.size() && bytes_[position_] == '-') {
            ++position_;
        }
        while (position_ < bytes_.size() && std::isdigit(static_cast<unsigned char>(bytes_[position_]))) {
            ++position_;
        }
        if (position_ > numberStart) {
            // Parameters are 32-bit; longer digit strings are clamped, not read as text.
            std::string_view digits = bytes_.substr(numberStart, position_ - numberStart);
            const bool negative = digits.starts_with('-');
            long long value = 0;
            if (digits.size() > 12) {
                value = negative ? INT32_MIN : INT32_MAX;
            } else if (std::from_chars(digits.data(), digits.data() + digits.size(), value).ec
                != std::errc {}) {
                value = 0;
            }
            parameter = static_cast<int>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
        }
        if (position_ < bytes_.size() && bytes_[position_] == ' ') {
            ++position_;
        }
        controlWord(word, parameter);
    }

    void controlSymbol(char c)
    {
        switch (c) {
        case '\\':
        case '{':
        case '}':
            emitCharacter(static_cast<char16_t>(c));
            break;
        case '~':
            emitCharacter(u'\u00A0');
            break;
        case '_':
            emitCharacter(u'\u2011');
            break;
        case '\r':
        case '\n':
            emitCharacter(u'\n');
            break;
        case '\'':
            if (position_ + 2 <= bytes_.size()) {
                unsigned value = 0;
                auto [end, error]
                    = std::from_chars(bytes_.data() + position_, bytes_.data() + position_ + 2, value, 16);
                if (error == std::errc {} && end == bytes_.data() + position_ + 2) {
                    position_ += 2;
                    if (pendingSkip_ > 0) {
                        --pendingSkip_;
                    } else {
                        emitByte(static_cast<unsigned char>(value));
                    }
                    return;
                }
            }
            position_ = std::min(position_ + 2, bytes_.size());
            break;
        case '*':
            // Destinations marked as ignorable are skipped unless we read them.
            ignorableNext_ = true;
            return;
        default:
            break;
        }
        ignorableNext_ = false;
    }

    void controlWord(std::string_view word, std::optional<int> parameter)
    {
        const bool ignorable = std::exchange(ignorableNext_, false);
        if (stack_.empty()) {
            return;
        }
        GroupState& s = state();
        const bool on = !parameter || *parameter != 0;
        formatChanged_ = true;

        if (word == "bin") {
            // Binary data of the given length follows; it is never text.
            const std::size_t length = parameter && *parameter > 0 ? static_cast<std::size_t>(*parameter) : 0;
            position_ = std::min(bytes_.size(), position_ + length);
            return;
        }
        if (word == "fonttbl") {
            s.destination = Destination::fontTable;
            return;
        }
        if (word == "field") {
            s.fieldFrame = static_cast<int>(stack_.size()) - 1;
            return;
        }
        if (word == "fldinst") {
            s.destination = Destination::fieldInstruction;
            return;
        }
        if (word == "fldrslt") {
            if (s.fieldFrame >= 0) {
                s.link = hyperlinkTarget(stack_[static_cast<std::size_t>(s.fieldFrame)].instruction);
            }
            return;
        }
        if (isEmbeddedObject(word)) {
            document_.embedsObjects = true;
            s.destination = Destination::skipped;
            return;
        }
        if (ignorable || isSkippedDestination(word)) {
            s.destination = Destination::skipped;
            return;
        }
        if (s.destination == Destination::fontTable) {
            if (word == "f" && parameter) {
                s.definingFont = *parameter;
                fontName_.clear();
            } else if (word == "fmodern" && s.definingFont >= 0 && fonts_.size() < maximumFonts) {
                fonts_[s.definingFont].fixedPitch = true;
            }
            return;
        }
        if (word == "u" && parameter) {
            int value = *parameter;
            if (value < 0) {
                value += 65536;
            }
            if (value > 0 && value <= 0xFFFF) {
                emitCharacter(static_cast<char16_t>(value));
            }
            pendingSkip_ = s.unicodeSkip;
            return;
        }
        if (word == "uc") {
            s.unicodeSkip = std::clamp(parameter.value_or(1), 0, 16);
        } else if (word == "par" || word == "line" || word == "sect" || word == "page" || word == "row") {
            emitCharacter(u'\n');
        } else if (word == "tab" || word == "cell") {
            emitCharacter(u'\t');
        } else if (word == "emdash") {
            emitCharacter(u'\u2014');
        } else if (word == "endash") {
            emitCharacter(u'\u2013');
        } else if (word == "bullet") {
            emitCharacter(u'\u2022');
        } else if (word == "lquote") {
            emitCharacter(u'\u2018');
        } else if (word == "rquote") {
            emitCharacter(u'\u2019');
        } else if (word == "ldblquote") {
            emitCharacter(u'\u201C');
        } else if (word == "rdblquote") {
            emitCharacter(u'\u201D');
        } else if (word == "b") {
            s.bold = on;
        } else if (word == "i") {
            s.italic = on;
        } else if (word == "f" && parameter) {
            s.fontIndex = *parameter;
        } else if (word == "fs" && parameter) {
            s.halfPoints = std::clamp(*parameter, 1, 32767);
        } else if (word == "ulnone") {
            s.underline = 0;
        } else if (word.starts_with("ul") && word != "ulc") {
            s.underline = on ? 1 : 0;
        } else if (word == "strike" || word == "striked") {
            s.strikethrough = on ? 1 : 0;
        } else if (word == "plain") {
            s.bold = s.italic = false;
            s.underline = s.strikethrough = 0;
            s.halfPoints = 24;
            s.fontIndex = -1;
        }
    }

    void emitByte(unsigned char byte)
    {
        if (stack_.empty()) {
            return;
        }
        GroupState& s = state();
        if (s.destination == Destination::fontTable) {
            if (s.definingFont < 0) {
                return;
            }
            if (byte == ';') {
                finishFontName();
            } else if (fontName_.size() < 256) {
                fontName_ += static_cast<char>(byte);
            }
            return;
        }
        if (s.destination == Destination::fieldInstruction) {
            if (s.fieldFrame >= 0) {
                std::string& instruction = stack_[static_cast<std::size_t>(s.fieldFrame)].instruction;
                if (instruction.size() < maximumInstruction) {
                    instruction += static_cast<char>(byte);
                }
            }
            return;
        }
        emitCharacter(fromWindows1252(byte));
    }

    void finishFontName()
    {
        GroupState& s = state();
        if (s.definingFont >= 0 && (fonts_.size() < maximumFonts || fonts_.contains(s.definingFont))) {
            FontDefinition& font = fonts_[s.definingFont];
            font.name = fontName_;
            font.fixedPitch = font.fixedPitch || isFixedPitchName(fontName_);
        }
        fontName_.clear();
        s.definingFont = -1;
    }

    void emitCharacter(char16_t character)
    {
        if (stack_.empty()) {
            return;
        }
        GroupState& s = state();
        if (s.destination == Destination::fieldInstruction) {
            if (s.fieldFrame >= 0 && character < 0x80) {
                emitByte(static_cast<unsigned char>(character));
            }
            return;
        }
        if (s.destination != Destination::body) {
            return;
        }
        // Attributes are compared only after a group or control word may have changed them;
        // the characters between share the run.
        if (formatChanged_ || !currentAttributes_) {
            formatChanged_ = false;
            RtfAttributes attributes = attributesOf(s);
            if (!currentAttributes_ || *currentAttributes_ != attributes) {
                flushRun();
                currentAttributes_ = std::move(attributes);
                runStart_ = document_.text.size();
            }
        }
        document_.text.append(QChar(character));
    }

    RtfAttributes attributesOf(const GroupState& s) const
    {
        RtfFont font;
        font.bold = s.bold;
        font.italic = s.italic;
        font.pointSize = s.halfPoints / 2.0;
        auto definition = fonts_.find(s.fontIndex);
        font.monospace = definition != fonts_.end() && definition->second.fixedPitch;
        RtfAttributes attributes;
        attributes.font = font;
        attributes.underlineStyle = s.underline;
        attributes.strikethroughStyle = s.strikethrough;
        attributes.link = s.link;
        return attributes;
    }

    void flushRun()
    {
        if (currentAttributes_ && document_.text.size() > runStart_) {
            document_.runs.push_back({ runStart_, document_.text.size() - runStart_, *currentAttributes_ });
        }
        currentAttributes_.reset();
    }

    static constexpr std::size_t maximumFonts = 4096;
    static constexpr std::size_t maximumInstruction = 8192;

    std::string_view bytes_;
    std::size_t position_ = 0;
    std::vector<GroupState> stack_;
    std::map<int, FontDefinition> fonts_;
    std::string fontName_;
    int pendingSkip_ = 0;
    bool ignorableNext_ = false;
    bool formatChanged_ = true;
    RtfDocument document_;
    std::optional<RtfAttributes> currentAttributes_;
    qsizetype runStart_ = 0;
};

} // namespace

std::optional<RtfDocument> readRtf(std::string_view bytes)
{
    return Reader(bytes).read();
}

} // namespace quillarbor
