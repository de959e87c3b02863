#pragma once

// Opens the main window as the program does at startup: over the settings file
// in `folder`, shown and active, with the tree read at startup arrived.

#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <QTest>
#include <filesystem>
#include <memory>

#include "ui/main/main_window.h"
#include "ui/main/settings.h"

namespace savorin::testing_ui {

inline main& open_main_window(const std::filesystem::path& folder,
                              std::unique_ptr<Settings>& settings, std::unique_ptr<main>& window) {
  settings = std::make_unique<Settings>(QString::fromStdString((folder / "Savorin.ini").string()),
                                        nullptr);
  window = std::make_unique<main>(*settings);
  window->show();
  QApplication::setActiveWindow(window.get());
  EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window->tree_loading(); }, 10000));
  return *window;
}

}  // namespace savorin::testing_ui
