# The folders of real maps beside the project. The tests that read them skip when a folder is
# missing, so that a developer without the maps still runs the rest; but a CI run (the
# environment variable CI set and not empty) must not pass without having read them, so there
# a missing folder stops the configuration, named. Every test, the GoogleTest programs (under
# Wine too) and the shell-driven ones alike, finds the folders through these two variables,
# which is why they are checked here and not in each test.
#
# Included by the top CMakeLists.txt once TESSARY_SAMPLE_MAPS and TESSARY_REVISIONS are set;
# its test runs it as a script: cmake -D TESSARY_SAMPLE_MAPS=... -D TESSARY_REVISIONS=... -P
function(tessary_check_real_map_folders)
    set(missing "")
    foreach(folder IN ITEMS "${TESSARY_SAMPLE_MAPS}" "${TESSARY_REVISIONS}")
        if(NOT IS_DIRECTORY "${folder}")
            string(APPEND missing "\n  the folder ${folder} is missing")
        endif()
    endforeach()
    if(missing STREQUAL "")
        return()
    endif()
    if(NOT "$ENV{CI}" STREQUAL "")
        message(FATAL_ERROR "CI runs every test that reads real maps, and none may skip:${missing}")
    endif()
    message(STATUS "The tests that read real maps skip where they are missing:${missing}")
endfunction()

tessary_check_real_map_folders()
