// The program's private temporary directory is made once per process, so a
// test program fixes TMPDIR to a scratch directory before the first name is
// asked for, and removes it at the end.
#pragma once
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace kv_test {

class private_tmpdir : public ::testing::Environment {
  public:
    // prepare: when given, makes the private directory at once and must succeed.
    explicit private_tmpdir(std::string prefix, bool (*prepare)() = nullptr)
        : prefix_(std::move(prefix)), prepare_(prepare) {}
    void SetUp() override {
        dir_ = std::make_unique<scratch_dir>(prefix_);
        ::setenv("TMPDIR", dir_->path().c_str(), 1);
        if (prepare_ != nullptr) {
            ASSERT_TRUE(prepare_());
        }
    }
    void TearDown() override {
        if (!dir_->remove()) std::abort();
    }

  private:
    std::string prefix_;
    bool (*prepare_)();
    std::unique_ptr<scratch_dir> dir_;
};

} // namespace kv_test
