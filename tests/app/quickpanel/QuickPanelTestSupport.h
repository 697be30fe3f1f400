#pragma once

#include "app/model/AppModel.h"
#include "tests/app/entry/EntryFixtures.h"
#include "tests/app/model/ShellTestEnvironment.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace quillarbor::testing {

// A model over a real history database in a temporary folder, filled with text entries whose
// creation times make the first listed the newest.
struct QuickPanelModelFixture {
    ShellTestEnvironment env;
    std::unique_ptr<AppModel> model;

    // `wallClock` is the model's wall clock; by default the system's.
    explicit QuickPanelModelFixture(
        const std::vector<std::string>& texts, std::function<Date()> wallClock = {})
    {
        AppModel::Services services = env.services();
        if (wallClock) {
            services.now = std::move(wallClock);
        }
        auto created = AppModel::create(std::move(services));
        EXPECT_TRUE(created) << (created ? "" : created.error());
        model = std::move(*created);
        const auto now = std::chrono::system_clock::now();
        // Oldest first, as they were copied.
        for (std::size_t i = texts.size(); i-- > 0;) {
            model->history().insert(capturedTextEntry(texts[i], now - std::chrono::minutes(i + 1)));
        }
    }

    // Shows the panel and plays its opening motion to the end on the manual clock.
    template<typename Controller> void open(Controller& controller)
    {
        // Until the opening has finished; an idle clock is no sign of it, as the cards' ages
        // keep a timer while they are shown.
        bool finished = false;
        QObject::connect(&controller, &std::remove_reference_t<Controller>::quickPanelDidFinishOpening,
            &controller, [&finished] { finished = true; });
        controller.show();
        for (int turn = 0; turn < 60 && !finished; ++turn) {
            env.mainThread.runPending();
            env.scheduler.advance(std::chrono::milliseconds(20));
            QCoreApplication::processEvents();
        }
        QObject::disconnect(
            &controller, &std::remove_reference_t<Controller>::quickPanelDidFinishOpening, nullptr, nullptr);
        ASSERT_FALSE(controller.window()->isHidden());
    }
};

} // namespace quillarbor::testing
