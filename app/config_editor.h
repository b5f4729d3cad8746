// The editor box of the Config pull-down.
#pragma once

// Asks for the editor's file name, starting from the current one. Enter takes
// the answer (an erased name leaves it empty); Esc and Tab keep the name.
void ask_editor_name();
