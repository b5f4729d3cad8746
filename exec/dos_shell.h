// "Shell to DOS": the user's shell, with a prompt that tells how to come back.
#pragma once

void dos_shell();
