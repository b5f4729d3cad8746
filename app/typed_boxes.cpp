// The typed-answer boxes: title, a blank line as wide as the field, footer.
#include "app/typed_boxes.h"

#include "app/menu_lines.h"
#include "compose/entry_field.h"
#include "state/text_fields.h"

// In each table here the closing nullptr is the end mark: ask_box hands a table on without a
// count, so it must stay last.
const char* const archive_names_box[] = {
    " Enter path and ARJ filename(s) ",
    "                                                                ",
    " Wildcards (?, *) okay. Esc to abort. ", nullptr};
const char* const include_list_box[] = {
    " Enter list of files to include ",
    "                                                                ", " Wildcards (?, *) okay ",
    nullptr};
const char* const exclude_list_box[] = {
    " Enter list of files/directories to exclude",
    "                                                                ",
    " If more than one, \"-x\" must precede all but the first ", nullptr};
const char* const volume_size_box[] = {" Enter volume size ", "                   ",
                                       " Default is \"automatic\" ", nullptr};
// The empty third text holds the footer's place, so the field line stays second as in the other
// boxes.
const char* const volume_command_box[] = {
    " Command to execute? ", "                                                               ", "",
    nullptr};
const char* const header_comment_file_box[] = {
    " Path & filename of header comment file ",
    "                                                               ", "", nullptr};
const char* const files_comment_file_box[] = {
    " Path & filename of \"files\" comment file to be added ",
    "                                                               ", "", nullptr};
const char* const extract_path_box[] = {
    " Enter extract directory path ",
    "                                                               ",
    " \"e\" & \"x\" will use this path ", nullptr};
const char* const output_file_box[] = {
    " Enter path and filename(s) ",
    "                                                               ",
    " Wildcards okay for pre-existing files ", nullptr};
const char* const device_box[] = {" Enter device (lpt1, com1, etc.) ",
                                  "                                 ", " Default is \"prn\" ",
                                  nullptr};
// This one has no field line: four choices stand between the title and the footer shared with the
// pull-downs.
const char* const comment_kind_popup[] = {" Select ",
                                          "Batch comment ARJ file(s)",
                                          "Manually comment ARJ files(s)",
                                          "Batch comment inclosed file(s)",
                                          "Manually comment inclosed file(s)",
                                          pull_down_footer,
                                          nullptr};

// Repeats boxed_prompt until it ends with something other than Tab. An empty answer also returns
// true, so a caller with a default must test for an empty buffer itself. For example, Tab and then
// "lpt1" takes two passes and returns true with "lpt1" in buffer.
bool ask_box(int row, int column, menu_table table, char* buffer, std::size_t length) {
    for (;;) {
        boxed_prompt(row, column, table, buffer, length, false);
        // Esc leaves its mark in the buffer on return, so a caller that goes on after false must
        // not use the buffer as text.
        if (cancelled(buffer)) return false;
        if (buffer[0] != tab_mark) return true;
        // The prompt starts from what the buffer holds, so the Tab mark has to go before the next
        // pass; whatever was typed before Tab is dropped with it.
        buffer[0] = '\0';
    }
}
