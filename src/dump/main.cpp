#include <iostream>
#include <string_view>
#include <vector>

#include "dump/dump_program.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return tessary::dump::RunDump(arguments, std::cout, std::cerr);
}
