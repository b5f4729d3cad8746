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
