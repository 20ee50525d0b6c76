// Writes tessary-dump's manual page or its bash completion, both made from what --help prints:
//   tessary-dump-docs man VERSION FILE
//   tessary-dump-docs bash-completion FILE
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "dump/docs/bash_completion.h"
#include "dump/docs/man_page.h"

int main(int argc, char** argv) {
    const std::string_view what = argc > 1 ? argv[1] : "";
    std::string text;
    const char* path = nullptr;
    if (what == "man" && argc == 4) {
        text = tessary::dump::ManPage(argv[2]);
        path = argv[3];
    } else if (what == "bash-completion" && argc == 3) {
        text = tessary::dump::BashCompletion();
        path = argv[2];
    } else {
        std::cerr << "usage: tessary-dump-docs man VERSION FILE | bash-completion FILE\n";
        return 2;
    }
    std::ofstream file(path, std::ios::binary);
    file << text;
    file.close();
    if (!file) {
        std::cerr << "tessary-dump-docs: cannot write " << path << "\n";
        return 1;
    }
    return 0;
}
