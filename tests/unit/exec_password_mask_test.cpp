// Passwords in echoed commands.
#include "exec/password_mask.h"

#include <gtest/gtest.h>

// Runs mask_password over switch strings and whole command lines and compares the full result, so
// a change outside a password also fails its row. Each password character, blanks included,
// becomes one asterisk: "my secret" gives nine inside its kept quotes.
TEST(password_mask, garble_passwords_become_asterisks_and_nothing_else_changes) {
    struct row {
        const char* text;
        const char* echoed;
    };
    const row rows[] = {
        {" -jm -gsecret -r", " -jm -g****** -r"},
        {" -g?", " -g?"},
        {" -g? -jm", " -g? -jm"},
        {" -g?x", " -g**"},
        {" -g", " -g"},
        {" -Gupper", " -G*****"},
        {" -g\"my secret\" -r", " -g\"*********\" -r"},
        {" \"-gtwo words\"", " \"-g*********\""},
        {"ARJ p -gpw a.arj  > PRN", "ARJ p -g** a.arj  > PRN"},
        {" -ga -gb", " -g* -g*"},
        {" -jg -x-gfoo", " -jg -x-gfoo"},
        {"", ""},
    };
    for (const row& r : rows)
        EXPECT_EQ(mask_password(r.text), r.echoed) << r.text;
}
