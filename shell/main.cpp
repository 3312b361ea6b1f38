// Every program's main: CMake's pt_program line builds this file into each
// program with its title, version and description (APP_TITLE, APP_MAJOR,
// ..., APP_PRODUCT, APP_COMMENTS).
#include "shell/Main.h"
#include "util/Application.h"

int main(int argc, char** argv)
{
    ApplicationInfo identity{APP_TITLE, APP_MAJOR, APP_MINOR, APP_REVISION, {}, {}};
    identity.product = APP_PRODUCT;
    identity.comments = APP_COMMENTS;
    return Main(argc, argv, identity);
}
