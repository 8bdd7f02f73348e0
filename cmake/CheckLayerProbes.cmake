# The test that the layers keep apart (cmake/Layers.cmake):
#
#   cmake -DBUILD=DIR -DSOURCE=DIR -DPROBES=probe=header;... -P CheckLayerProbes.cmake
#
# builds each probe in the build tree DIR and fails unless its build fails
# for the one reason that matters: the compiler cannot find the header.
foreach(entry IN LISTS PROBES)
    string(REPLACE "=" ";" parts "${entry}")
    list(GET parts 0 probe)
    list(GET parts 1 header)
    if(NOT EXISTS "${SOURCE}/${header}")
        message(FATAL_ERROR "${probe}: ${header} is not in the sources; probe another header")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target ${probe}
                    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    string(REPLACE "." "\\." pattern "${header}")
    # GCC: "fatal error: folder/Name.h: No such file or directory";
    # Clang: "fatal error: 'folder/Name.h' file not found".
    if(status EQUAL 0 OR NOT output MATCHES "${pattern}'?(: No such file| file not found)")
        message(FATAL_ERROR "${probe}: ${header} must not be visible there, but\n${output}")
    endif()
    message(STATUS "${probe}: ${header} is out of sight, as it must be")
endforeach()
