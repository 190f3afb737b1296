// The profile directory as the configuration home, and an application object of the given name
// made in it with the class library initialised; after the test the application goes first.
#pragma once

#include <platform/afx/CWinApp.h>

#include <memory>
#include <string>

#include "afx/profile_fixture.h"

namespace tests {

class AppProfileFixture : public ProfileFixture {
protected:
    explicit AppProfileFixture(std::string app_name) : app_name_(std::move(app_name)) {}

    void SetUp() override {
        ProfileFixture::SetUp();
        xdg_ = std::make_unique<ScopedEnv>("XDG_CONFIG_HOME", dir());
        app_ = std::make_unique<CWinApp>(app_name_.c_str());
        ASSERT_TRUE(AfxWinInit(nullptr, nullptr, nullptr, 0));
    }
    void TearDown() override {
        app_.reset();
        xdg_.reset();
        ProfileFixture::TearDown();
    }

    CWinApp& app() { return *app_; }

private:
    std::string app_name_;
    std::unique_ptr<ScopedEnv> xdg_;
    std::unique_ptr<CWinApp> app_;
};

} // namespace tests
