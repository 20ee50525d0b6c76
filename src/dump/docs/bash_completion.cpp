#include "dump/docs/bash_completion.h"

#include "dump/option_help.h"

namespace tessary::dump {

std::string BashCompletion() {
    std::string options;
    std::string valueCases;
    for (const OptionHelp& entry : Usage().Options) {
        for (const std::string_view name : OptionNames(entry.Term)) {
            options.append(options.empty() ? "" : " ").append(name);
            const std::vector<std::string_view> values = OptionValues(name);
            if (values.empty()) {
                continue;
            }
            // "--color[=WHEN]": a bare --color stands alone, so only "--color=" takes a value.
            const bool joinedOnly = entry.Term.find("[=") != std::string_view::npos;
            valueCases.append("        ")
                .append(name)
                .append(joinedOnly ? ") $joined && words='" : ") words='");
            for (const std::string_view value : values) {
                valueCases.append(value).append(value == values.back() ? "" : " ");
            }
            valueCases.append("' ;;\n");
        }
    }
    // bash splits "--kind=wa" into "--kind", "=" and "wa", as COMP_WORDBREAKS holds '='. Words
    // that are no option nor a value are left to bash's own file name completion.
    return "# bash completion for tessary-dump, made from the options its --help lists.\n"
           "_tessary_dump() {\n"
           "    local cur=${COMP_WORDS[COMP_CWORD]} prev='' words='' joined=false\n"
           "    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}\n"
           "    if [[ $cur == = ]]; then\n"
           "        cur='' joined=true\n"
           "    elif [[ $prev == = ]] && ((COMP_CWORD > 1)); then\n"
           "        prev=${COMP_WORDS[COMP_CWORD - 2]} joined=true\n"
           "    fi\n"
           "    case $prev in\n" +
           valueCases +
           "    esac\n"
           "    if [[ -z $words && $cur == -* ]]; then\n"
           "        words='" +
           options +
           "'\n"
           "    fi\n"
           "    [[ -n $words ]] && mapfile -t COMPREPLY < <(compgen -W \"$words\" -- \"$cur\")\n"
           "    return 0\n"
           "}\n"
           "complete -o default -F _tessary_dump tessary-dump\n";
}

}  // namespace tessary::dump
