# Builds with sanitizers, for `make test-sanitize` and `make fuzz` (each in a build folder of its own).
#   PARTWISE_SANITIZE: AddressSanitizer (with LeakSanitizer) and UndefinedBehaviorSanitizer on
#                      everything built here; any report fails the test that made it.
#   PARTWISE_FUZZ:     the same, plus libFuzzer's coverage, and the fuzz targets of fuzz/ (clang).
option(PARTWISE_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(PARTWISE_FUZZ "Build the libFuzzer targets of fuzz/ (clang only; implies the sanitizers)" OFF)

if(PARTWISE_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "PARTWISE_FUZZ needs clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_C_COMPILER=clang-14")
endif()

if(PARTWISE_SANITIZE OR PARTWISE_FUZZ)
    # Undefined behaviour stops the program (no recovery), so a report cannot pass unnoticed.
    set(partwise_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_compile_options(${partwise_sanitizers})
    add_link_options(${partwise_sanitizers})
    if(PARTWISE_FUZZ)
        add_compile_options(-fsanitize=fuzzer-no-link)
    endif()
endif()
