# The sanitizer builds: the sanitize preset, scripts/soak and scripts/fuzz
# all switch them on here, so the flags are written once.
option(ZARNITH_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(ZARNITH_LIBFUZZER "Instrument for libFuzzer and link the fuzz target with it (clang only)"
       OFF)

if(ZARNITH_SANITIZE)
    if(MSVC)
        message(FATAL_ERROR "ZARNITH_SANITIZE needs GCC or Clang")
    endif()
    # Every report stops the program, so no finding passes as a success.
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
if(ZARNITH_LIBFUZZER)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
