#include "shell/Main.h"
#include "util/Application.h"

int main(int argc, char** argv)
{
    return Main(argc, argv, {APP_TITLE, APP_MAJOR, APP_MINOR, APP_REVISION, {}, {}});
}
