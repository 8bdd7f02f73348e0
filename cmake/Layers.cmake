# The portable core is three layers: rules, then the computer player on the
# rules, then the game flow on both; ui/ (what every front end shares) sits
# on the game flow, and the two front ends, frontend/ (Win32) and web/ (the
# browser), side by side on top. Each is a library that sees the headers of
# its own folder and of the layers it builds on, and links only those, so
# an include or a call that crosses the layering the wrong way, or from one
# front end into the other, fails to build.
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

# zarnith_layer_probe(target header): the test layers_keep_apart shows that
# a source including header ("folder/Name.h", which exists) does not build
# with what target sees. The probes are object libraries outside the
# default build; the test builds each.
function(zarnith_layer_probe target header)
    string(MAKE_C_IDENTIFIER "layer_probe_${target}_${header}" probe)
    set(source "${CMAKE_BINARY_DIR}/layer-probes/${probe}.cpp")
    file(CONFIGURE OUTPUT "${source}" CONTENT "#include \"${header}\"\n")
    add_library(${probe} OBJECT EXCLUDE_FROM_ALL "${source}")
    target_link_libraries(${probe} PRIVATE ${target})
    set_property(GLOBAL APPEND PROPERTY ZARNITH_LAYER_PROBES "${probe}=${header}")
endfunction()

# The test of the probes made so far (GCC and Clang builds on a host with
# symbolic links, where the layers are checked).
function(zarnith_add_layer_test)
    get_property(probes GLOBAL PROPERTY ZARNITH_LAYER_PROBES)
    add_test(NAME layers_keep_apart
             COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DSOURCE=${PROJECT_SOURCE_DIR}
                     "-DPROBES=${probes}" -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayerProbes.cmake)
    # It runs the build tool in the build tree, which no other test may do
    # at the same time.
    set_tests_properties(layers_keep_apart PROPERTIES RUN_SERIAL TRUE TIMEOUT 300)
endfunction()
