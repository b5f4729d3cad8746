// The child program frame and the ARJ runners.
#pragma once
#include <string>
#include <vector>

void prepare_child_screen();
void restore_menu_screen();
void wait_for_enter();
void make_swap_dir();
void remove_swap_dir();
int run_child(const std::string& program, const std::vector<std::string>& arguments);
void run_shell_line(const std::string& line);
// A child ended by a signal other than Ctrl-C is told on the child screen, in
// one line naming the program ("ARJ ended by signal 9 (Killed)"); the
// swapping spawn's result is handed back unchanged.
int tell_signal_end(const std::string& program, int result);
// Whether a spawn's result is that of a child ended by such a signal.
bool ended_by_signal(int result);
// ARJ.EXE with the words (the first is "ARJ"), through the swapping spawn in
// the swap directory already made; the result as tell_signal_end hands it back.
int run_arj_words(const std::vector<std::string>& words);

void run_arj_quick(const char* command, const char* archive);
void run_arj_command(const char* command, const char* switches, const char* archive,
                     const char* files);
void run_arj_print(const char* switches, const char* archive, const char* files,
                   const char* target);
void run_arj_backup(const char* archive, const char* files, const char* switches);
