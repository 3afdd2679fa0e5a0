#pragma once
// A fresh data folder per test, removed afterwards, and the store closed around it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/store/PrefsStoreBackend.h"
#include "platform/Log.h"

class StoreTestFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "backhoe-store-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    Log::setEcho(false);
    Log::drain();
  }
  void TearDown() override {
    PrefsStore::close();
    std::filesystem::remove_all(folder);
  }

  std::filesystem::path file() const { return folder / PrefsStore::fileName; }

  // Closing and opening again is what a restart of the game does to the store.
  void restart() {
    PrefsStore::close();
    PrefsStore::open(folder);
  }

  static std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }

  std::filesystem::path folder;
};
