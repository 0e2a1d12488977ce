#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "QuarnKit/Dozoduz/DozoduzSQLiteStore.h"
#include "Support/TestGameDb.h"

namespace quarn::test {

// A schema-built temporary database: a test inserts the rows it needs, then opens the store read-only on
// it. Every statement the store sent must have prepared: the connection's failure count is checked last.
class DozoduzStoreFixture : public ::testing::Test {
protected:
  void insert(std::string_view sql) { db.exec(sql); }

  const DozoduzSQLiteStore& store()
  {
    if (!store_)
      store_ = db.dozoduzStore();
    return *store_;
  }

  void TearDown() override
  {
    if (store_) {
      const auto& connection = store_->database();
      EXPECT_EQ(connection.prepareFailureCount(), 0)
          << (connection.lastError() ? connection.lastError()->message + "\n" + connection.lastError()->sql
                                     : std::string());
    }
  }

  TestGameDb db;

private:
  std::unique_ptr<DozoduzSQLiteStore> store_;
};

} // namespace quarn::test
