// Going back to where the program was started.
#pragma once

// Selects start_drive (refreshing drive_count), then changes to start_dir.
void return_to_start_dir();
