// The working archive name of a long command line.
#include "exec/long_command.h"

#include <gtest/gtest.h>

TEST(long_command, archive_below_the_current_directory_becomes_relative) {
    struct row {
        const char* archive;
        const char* current_dir;
        const char* working;
    };
    const row rows[] = {
        {"/work/big.arj", "/work", "big.arj"},
        {"/works/a.arj", "/work", "/works/a.arj"}, // no separator after the directory
        {"/a.arj", "/", "a.arj"},                  // the root already ends with one
        {"/work/sub/x.arj", "/work", "sub/x.arj"},
        {"/Work/big.arj", "/work", "/Work/big.arj"}, // names differ in case
        {"/work/big.ARJ", "/work", "big.ARJ"},       // and keep their case
        {"\"/my dir/a b.arj\"", "/my dir", "\"a b.arj\""},
        {"big.arj", "/work", "big.arj"},
    };
    for (const row& r : rows)
        EXPECT_EQ(working_archive_name(r.archive, r.current_dir), r.working) << r.archive;
}
