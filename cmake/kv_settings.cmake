# Warnings and sanitizers, applied to every target of the project by one helper.
# Warnings stop the build only with KV_WERROR (the project's own checks), so a
# newer compiler's new warnings never break a user's or a packager's build.
function(kv_settings target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wshadow -Wmissing-declarations
        # clang's counterpart of GCC's -Wmissing-declarations
        $<$<CXX_COMPILER_ID:Clang,AppleClang>:-Wmissing-prototypes>)
    if(KV_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    if(KV_SANITIZE)
        target_compile_options(${target} PRIVATE
            -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
        target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    endif()
endfunction()

# A library of the project: one folder, explicit sources.
function(kv_library target)
    add_library(${target} STATIC ${ARGN})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    kv_settings(${target})
endfunction()

# Links a library whole with nothing but what it links itself: a call into a
# library it does not name is an undefined symbol, and the build stops there.
function(kv_layer_check target)
    set(main ${CMAKE_BINARY_DIR}/kv_layer_check_main.cpp)
    if(NOT EXISTS ${main})
        file(WRITE ${main} "int main() { return 0; }\n")
    endif()
    add_executable(${target}_layer_check ${main})
    target_link_libraries(${target}_layer_check PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}>")
    set_target_properties(${target}_layer_check PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    kv_settings(${target}_layer_check)
    # The fuzzers instrument the libraries they link.
    if(KV_FUZZ)
        target_link_options(${target}_layer_check PRIVATE -fsanitize=address,undefined)
    endif()
endfunction()

# An installed program. Each start of one loads its libraries anew, and the
# shared C++ run-time is most of that: about 1.4 ms of page faults and
# relocations a start, against about 3 ms for KIVOTAL's whole start to its
# first frame (docs/performance.md). So it is linked in, unless the packager
# turns KV_STATIC_CXX_RUNTIME off; never with the sanitizers, whose run-time
# brings the shared one.
function(kv_program target)
    kv_settings(${target})
    if(KV_STATIC_CXX_RUNTIME AND NOT KV_SANITIZE AND NOT KV_FUZZ)
        target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
    endif()
endfunction()
