// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/TForm1.h"
#include "app/TInputRouter.h"
#include "platform/headless/THeadlessPlatform.h"

// A fresh working folder of its own, the test platform and a main window's logic on it.
class TFormFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        oldDir = std::filesystem::current_path();
        char pattern[] = "/tmp/quarrendell-app-XXXXXX";
        dir = mkdtemp(pattern);
        std::filesystem::current_path(dir);
        // Posted releases come back through the router, as in the game.
        platform.keyUpHandler = [this](int key) { input.GameKeyUp(key); };
    }
    void TearDown() override
    {
        std::filesystem::current_path(oldDir);
        std::filesystem::remove_all(dir);
    }
    // Copies a file of the built game data into the working folder.
    static void CopyData(const char* name)
    {
        std::filesystem::copy_file(std::filesystem::path(QUARRENDELL_DATA_DIR) / name, name,
            std::filesystem::copy_options::overwrite_existing);
    }

    std::filesystem::path oldDir;
    std::string dir;
    THeadlessPlatform platform;
    TForm1 form{platform};
    TFormKeySink keys{form};
    TInputRouter input{form.menu, keys};
};
