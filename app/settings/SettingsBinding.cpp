#include "app/settings/SettingsBinding.h"

#include "app/localization/LocalizedText.h"
#include "app/ui/SettingsComponents.h"
#include "base/Settings.h"

#include <QComboBox>
#include <QPointer>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

namespace quillarbor {

namespace {

template<typename Value, typename Read, typename Write>
QComboBox* makePicker(SettingsBinding& binding, std::string_view key,
    std::vector<std::pair<std::string, Value>> choices, Read read, Write write,
    std::function<void()> afterChange)
{
    auto* picker = new QComboBox;
    picker->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (const auto& choice : choices) {
        picker->addItem(localizedText(choice.first));
    }
    auto show = [picker, choices, read] {
        const Value stored = read();
        const auto found = std::find_if(
            choices.begin(), choices.end(), [&](const auto& choice) { return choice.second == stored; });
        const QSignalBlocker blocker(picker);
        picker->setCurrentIndex(found == choices.end() ? -1 : static_cast<int>(found - choices.begin()));
    };
    show();
    QObject::connect(picker, &QComboBox::activated, picker, [choices, write, afterChange](int index) {
        if (index >= 0 && index < static_cast<int>(choices.size())) {
            write(choices[static_cast<std::size_t>(index)].second);
            if (afterChange) {
                afterChange();
            }
        }
    });
    QPointer<QComboBox> guard(picker);
    binding.follow(key, [guard, show] {
        if (guard) {
            show();
        }
    });
    return picker;
}

} // namespace

SettingsBinding::SettingsBinding(base::Settings& settings, QObject* parent)
    : QObject(parent), settings_(settings)
{
    QPointer<SettingsBinding> self(this);
    observer_ = settings_.observeAll([self](const std::string& key) {
        // Observers may run on the thread that noticed the change.
        QMetaObject::invokeMethod(
            self.data(),
            [self, key] {
                if (self) {
                    self->changed(key);
                }
            },
            Qt::AutoConnection);
    });
}

SettingsBinding::~SettingsBinding()
{
    settings_.removeObserver(observer_);
}

void SettingsBinding::follow(std::string_view key, std::function<void()> refresh)
{
    refreshes_.emplace(std::string(key), std::move(refresh));
}

void SettingsBinding::changed(const std::string& key)
{
    if (refreshes_.find(key) == refreshes_.end()
        || std::find(pending_.begin(), pending_.end(), key) != pending_.end()) {
        return;
    }
    pending_.push_back(key);
    if (pending_.size() > 1) {
        return;
    }
    QMetaObject::invokeMethod(
        this,
        [this] {
            const std::vector<std::string> keys = std::exchange(pending_, {});
            for (const std::string& changedKey : keys) {
                auto [first, last] = refreshes_.equal_range(changedKey);
                std::vector<std::function<void()>> calls;
                for (auto it = first; it != last; ++it) {
                    calls.push_back(it->second);
                }
                for (auto& call : calls) {
                    call();
                }
            }
        },
        Qt::QueuedConnection);
}

SettingsToggleRow* SettingsBinding::toggleRow(std::string_view key, bool defaultValue, std::string titleKey,
    std::optional<std::string> detailKey, std::function<void(bool)> afterChange)
{
    auto* row = new SettingsToggleRow(std::move(titleKey), std::move(detailKey),
        settings_.boolean(key, defaultValue),
        [this, key = std::string(key), afterChange = std::move(afterChange)](bool on) {
            (void)settings_.setBoolean(key, on);
            if (afterChange) {
                afterChange(on);
            }
        });
    QPointer<SettingsToggleRow> guard(row);
    follow(key, [this, guard, key = std::string(key), defaultValue] {
        if (guard) {
            const QSignalBlocker blocker(guard->toggle());
            guard->toggle()->setChecked(settings_.boolean(key, defaultValue));
            guard->toggle()->update();
        }
    });
    return row;
}

SettingsToggleRow* SettingsBinding::bitToggleRow(std::string_view key, std::int64_t defaultValue,
    std::int64_t bit, std::string titleKey, std::optional<std::string> detailKey)
{
    auto* row = new SettingsToggleRow(std::move(titleKey), std::move(detailKey),
        (settings_.integer(key, defaultValue) & bit) != 0,
        [this, key = std::string(key), defaultValue, bit](bool on) {
            const std::int64_t stored = settings_.integer(key, defaultValue);
            (void)settings_.setInteger(key, on ? (stored | bit) : (stored & ~bit));
        });
    QPointer<SettingsToggleRow> guard(row);
    follow(key, [this, guard, key = std::string(key), defaultValue, bit] {
        if (guard) {
            const QSignalBlocker blocker(guard->toggle());
            guard->toggle()->setChecked((settings_.integer(key, defaultValue) & bit) != 0);
            guard->toggle()->update();
        }
    });
    return row;
}

QComboBox* SettingsBinding::integerPicker(std::string_view key, std::int64_t defaultValue,
    std::vector<std::pair<std::string, std::int64_t>> choices, std::function<void()> afterChange)
{
    return makePicker<std::int64_t>(
        *this, key, std::move(choices),
        [this, key = std::string(key), defaultValue] { return settings_.integer(key, defaultValue); },
        [this, key = std::string(key)](std::int64_t value) { (void)settings_.setInteger(key, value); },
        std::move(afterChange));
}

QComboBox* SettingsBinding::textPicker(std::string_view key, std::string defaultValue,
    std::vector<std::pair<std::string, std::string>> choices, std::function<void()> afterChange)
{
    return makePicker<std::string>(
        *this, key, std::move(choices),
        [this, key = std::string(key), defaultValue] { return settings_.text(key, defaultValue); },
        [this, key = std::string(key)](const std::string& value) { (void)settings_.setText(key, value); },
        std::move(afterChange));
}

QComboBox* SettingsBinding::realPicker(
    std::string_view key, double defaultValue, std::vector<std::pair<std::string, double>> choices)
{
    return makePicker<double>(
        *this, key, std::move(choices),
        [this, key = std::string(key), defaultValue] { return settings_.real(key, defaultValue); },
        [this, key = std::string(key)](double value) { (void)settings_.setReal(key, value); }, {});
}

} // namespace quillarbor

#include "moc_SettingsBinding.cpp"
