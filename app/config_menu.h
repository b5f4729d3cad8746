// The Config pull-down of the menu bar.
#pragma once

// Opens " Configure display " under "Config"; back to the menu bar on any choice.
void config_menu();
