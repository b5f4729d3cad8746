// KIVOTAL: a full-screen menu front end for the ARJ archiver.
#include "app/program.h"

int main(int argc, char**) {
    run_program(argc);
}
