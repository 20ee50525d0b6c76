# Checks cmake/real_map_folders.cmake, run as the configuration runs it: in CI a missing folder
# of real maps fails, naming that folder and no other; without CI, or with CI empty, a missing
# folder passes (its tests skip); and present folders pass in CI.
#
#     cmake -D CHECK=cmake/real_map_folders.cmake -P real_map_folders_test.cmake
set(present "${CMAKE_CURRENT_LIST_DIR}")
set(no_maps "${CMAKE_CURRENT_LIST_DIR}/no-such-folder-of-maps")
set(no_revisions "${CMAKE_CURRENT_LIST_DIR}/no-such-folder-of-revisions")
foreach(folder IN ITEMS "${no_maps}" "${no_revisions}")
    if(EXISTS "${folder}")
        message(FATAL_ERROR "${folder} should not exist")
    endif()
endforeach()

set(failures 0)

# Runs the check with CI as given ("<unset>": not in the environment) and the two folders, and
# compares its status, zero or not, and the folders it names as missing with those expected.
function(expect ci maps revisions want_failure)
    if(ci STREQUAL "<unset>")
        set(environment --unset=CI)
    else()
        set(environment "CI=${ci}")
    endif()
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env ${environment}
                ${CMAKE_COMMAND} -D "TESSARY_SAMPLE_MAPS=${maps}" -D "TESSARY_REVISIONS=${revisions}"
                -P "${CHECK}"
        RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    set(case "CI '${ci}', maps ${maps}, revisions ${revisions}")
    set(problems "")
    if(want_failure AND status EQUAL 0)
        string(APPEND problems " passed;")
    elseif(NOT want_failure AND NOT status EQUAL 0)
        string(APPEND problems " failed (${status});")
    endif()
    if(want_failure)
        foreach(folder IN ITEMS "${maps}" "${revisions}")
            string(FIND "${output}" "the folder ${folder} is missing" named)
            if(IS_DIRECTORY "${folder}" AND NOT named EQUAL -1)
                string(APPEND problems " names ${folder}, which is there;")
            elseif(NOT IS_DIRECTORY "${folder}" AND named EQUAL -1)
                string(APPEND problems " does not name ${folder};")
            endif()
        endforeach()
    endif()
    if(problems STREQUAL "")
        message(STATUS "as expected: ${case}")
    else()
        message(STATUS "WRONG: ${case}:${problems}\n${output}")
        math(EXPR count "${failures} + 1")
        set(failures ${count} PARENT_SCOPE)
    endif()
endfunction()

expect(true "${no_maps}" "${present}" TRUE)
expect(1 "${present}" "${no_revisions}" TRUE)
expect(true "${no_maps}" "${no_revisions}" TRUE)
expect(true "${present}" "${present}" FALSE)
expect("<unset>" "${no_maps}" "${no_revisions}" FALSE)
expect("" "${no_maps}" "${no_revisions}" FALSE)

if(NOT failures EQUAL 0)
    message(FATAL_ERROR "${failures} cases went wrong")
endif()
