# The portable core is three layers: rules, then the computer player on the
# rules, then the game flow on both. Each layer is a library that sees the
# headers of its own folder and of the layers it builds on, and links only
# those, so an include or a call that crosses the layering the wrong way
# fails to build.
#
# Every header is included as "folder/Name.h" from the source root. To show a
# library only some folders, each folder gets an include root of its own in
# the build tree that holds a link named after the folder.

# zarnith_layer_headers(target folder): target and whatever links it see
# "folder/..." headers.
function(zarnith_layer_headers target folder)
    set(root "${CMAKE_BINARY_DIR}/layers/${folder}")
    set(link "${root}/${folder}")
    if(NOT EXISTS "${link}")
        file(MAKE_DIRECTORY "${root}")
        file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${link}" RESULT failed SYMBOLIC)
        if(failed)
            # No symbolic links here (Windows without the right to make
            # them): the layers still link apart, but includes are not checked.
            message(STATUS "No link for ${folder}/ (${failed}): includes across layers not checked")
            set(root "${PROJECT_SOURCE_DIR}")
        endif()
    endif()
    target_include_directories(${target} PUBLIC "${root}")
endfunction()
