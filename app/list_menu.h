// The List pull-down of the menu bar.
#pragma once
#include "app/item_pull_down.h"

extern const pull_down list_pull_down;
