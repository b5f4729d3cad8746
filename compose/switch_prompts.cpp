// The prompt tables of the switch menus.
#include "compose/switch_prompts.h"

namespace {
// A line of n blanks, the width of a prompt box.
template <int n> struct blanks {
    // One more than n, for the terminator: blanks<13> holds spaces at 0 to 12 and '\0' at 13.
    char text[n + 1];
    constexpr blanks() : text() {
        for (int i = 0; i < n; ++i)
            text[i] = ' ';
        text[n] = '\0';
    }
};
// These objects have static storage, so the text pointers in the tables below stay valid for the
// whole run.
constexpr blanks<13> blanks_13;
constexpr blanks<20> blanks_20;
constexpr blanks<21> blanks_21;
constexpr blanks<26> blanks_26;
constexpr blanks<28> blanks_28;
constexpr blanks<63> blanks_63;
constexpr blanks<64> blanks_64;
} // namespace

// A const array at namespace scope would be local to this file; the extern declaration in the
// included header makes it visible to the menus. The closing nullptr marks the end of each table.
const char* const password_prompt[] = {" Enter password ", blanks_20.text, " Enter when done ",
                                       nullptr};
// type_exclusions opens this again after each accepted name, until an empty answer: "*.BAK" and
// then "*.TMP" add " -x*.BAK -x*.TMP".
const char* const exclusion_prompt[] = {" Enter file to be excluded ", blanks_28.text,
                                        " Wildcards (?, *) okay ", nullptr};
const char* const extensions_prompt[] = {" Extensions for this mode? ", blanks_26.text,
                                         " No spaces between extensions ", nullptr};
const char* const list_file_prompt[] = {" Enter list filename ", blanks_64.text,
                                        " Enter when done ", nullptr};
const char* const date_prompt[] = {" Enter date/time ", blanks_13.text, " YYMMDDHHMMSS ", nullptr};
const char* const working_directory_prompt[] = {" Enter working directory path ", blanks_63.text,
                                                "", nullptr};
const char* const comment_file_prompt[] = {" Path & filename of header comment file ",
                                           blanks_63.text, "", nullptr};
// The hint must agree with the range tested in carry_out's huffman case: 2048 is appended, while
// 2047 leaves the switch text unchanged.
const char* const huffman_prompt[] = {" Huffman buffer size ", blanks_21.text, " 2048 to 65535 ",
                                      nullptr};
const char* const index_file_prompt[] = {" Enter path and index log filename ", blanks_64.text,
                                         " Enter when done ", nullptr};
const char* const restart_name_prompt[] = {" Enter path and filename(s) ", blanks_63.text,
                                           " Wildcards okay for pre-existing files ", nullptr};
const char* const extended_position_prompt[] = {" Extended position ", blanks_21.text,
                                                " Starting offset ", nullptr};
const char* const size_prompt[] = {" Size to check for ", blanks_21.text, " \"K\" is okay ",
                                   nullptr};
const char* const new_name_prompt[] = {" Enter new name ", blanks_13.text, " Enter when done ",
                                       nullptr};
// In a value row, quoted_if_blank puts double quotes round an answer with blanks, so it stays one
// word; an answer already holding a double quote passes as typed.
const char* const command_prompt[] = {" Command to execute? ", blanks_63.text, "", nullptr};
const char* const log_file_prompt[] = {" Enter log filename ", blanks_64.text, " Enter when done ",
                                       nullptr};
