// Every program's main: CMake's pt_program line builds this file into each
// program with its title and version (APP_TITLE, APP_MAJOR, ...).
#include "shell/Main.h"
#include "util/Application.h"

int main(int argc, char** argv)
{
    return Main(argc, argv, {APP_TITLE, APP_MAJOR, APP_MINOR, APP_REVISION, {}, {}});
}
