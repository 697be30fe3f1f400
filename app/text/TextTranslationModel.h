#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <string_view>

namespace quillarbor {

// The translation state of one editor's recognised text, which the recognized-text card
// shows. Concrete models stream a translation into `text`; the base model has no translator
// and says so, so the editor offers no translation until one is installed.
class TextTranslationModel {
public:
    using Completion = std::function<void(const QString& translated)>;

    virtual ~TextTranslationModel() = default;

    virtual bool isAvailable() const { return false; }
    // Cancels a running translation and starts one of `text`; `completion` gets the whole
    // translation once it is done. Blank text starts nothing.
    virtual void translate(const QString& text, Completion completion);
    virtual void reset();

    const QString& text() const { return text_; }
    bool isTranslating() const { return isTranslating_; }
    const std::optional<QString>& error() const { return error_; }
    bool isActive() const { return isActive_; }
    bool didCopy() const { return didCopy_; }
    void setDidCopy(bool copied) { didCopy_ = copied; }

protected:
    QString text_;
    bool isTranslating_ = false;
    std::optional<QString> error_;
    bool isActive_ = false;
    bool didCopy_ = false;
};

// Whether a finished translation goes to the clipboard: "translation.copyResult", on unless a
// Boolean false is stored.
inline constexpr std::string_view translationCopiesResultKey = "translation.copyResult";

} // namespace quillarbor
