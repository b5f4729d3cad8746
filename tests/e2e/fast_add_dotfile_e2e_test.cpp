// Fast "Add (make) ARJ file with *.*" in a directory holding a dotfile: the
// real arj, which would hang on ".top" given the plain form, runs to its end
// and stores it.
#include "tests/e2e/tmux_rig.h"
#include "tests/support/files.h"
#include "tests/support/real_arj.h"
#include "tests/support/tmux_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class fast_add_dotfile_e2e : public kv_test::tmux_fixture {
  protected:
    fast_add_dotfile_e2e() : tmux_fixture("kv_dotadd_") {}
};

TEST_F(fast_add_dotfile_e2e, add_with_star_dot_star_finishes_and_stores_the_dotfile) {
    kv_test::write_file((work_ / ".top").string(), "top\n");
    kv_test::write_file((work_ / "a.txt").string(), "a\n");
    kv_test::write_file((work_ / "sub" / ".cfg").string(), "cfg\n");
    start_with({}, kv_test::bar_text);
    const std::string archive = (root_ / "dot.arj").string();
    keys({"Enter"}); // the bar opens Fast
    expect_screen(" ARJ Fast Operations ");
    line(1);
    wait_browser();
    to_typed_box(archive);
    const std::string out = finish_arj();
    EXPECT_NE(out.find("ARJ a -jf " + archive + "\n"), std::string::npos) << out;
    EXPECT_NE(out.find(kv_test::continue_text), std::string::npos) << out;
    std::vector<std::string> names = stored_names(archive);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".top", "a.txt"}));
}

} // namespace
