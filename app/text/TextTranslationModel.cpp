#include "app/text/TextTranslationModel.h"

#include "app/localization/Localization.h"

namespace quillarbor {

void TextTranslationModel::translate(const QString& text, Completion)
{
    reset();
    isActive_ = true;
    if (text.trimmed().isEmpty()) {
        return;
    }
    error_ = QString::fromStdString(localized("Translation is not available in this version of Quillarbor."));
}

void TextTranslationModel::reset()
{
    text_.clear();
    isTranslating_ = false;
    error_.reset();
    isActive_ = false;
    didCopy_ = false;
}

} // namespace quillarbor
