#pragma once
// The program's home page: the address of key "HomePageAddress" in section
// "Help" of the settings file, empty (no home page) by default. Help >
// "Home &Page" and the About box open it.
#include <string>

std::string HomePageAddress();
