# The sanitizer builds: the sanitize, tsan and fuzz presets switch them on
# here, so the flags are written once.
option(ZARNITH_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(ZARNITH_TSAN "Build with ThreadSanitizer" OFF)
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
if(ZARNITH_TSAN)
    if(MSVC OR ZARNITH_SANITIZE)
        message(FATAL_ERROR "ZARNITH_TSAN needs GCC or Clang, and no other sanitizer")
    endif()
    # A race report fails the program (the test preset's halt_on_error
    # stops it at the first).
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()
if(ZARNITH_LIBFUZZER)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
