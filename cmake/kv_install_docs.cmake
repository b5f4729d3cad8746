# Documentation as Debian installs it: manual pages and the changelog
# compressed with gzip -9n (no name or time stamp inside, so the package is
# reproducible), the copyright file as it is.

include(GNUInstallDirs)
find_program(KV_GZIP gzip REQUIRED)

# Compresses source (a file) into out at build time; "all" builds it.
function(kv_gzip_file source out)
    get_filename_component(name ${out} NAME)
    add_custom_command(OUTPUT ${out}
        COMMAND sh -c "\"$1\" -9nc \"$2\" > \"$3\"" sh ${KV_GZIP} ${source} ${out}
        DEPENDS ${source}
        COMMENT "Compressing ${name}"
        VERBATIM)
    string(MAKE_C_IDENTIFIER ${name} target)
    add_custom_target(kv_gz_${target} ALL DEPENDS ${out})
endfunction()

# A manual page of section 1, installed as page.1.gz.
function(kv_install_man_page page)
    get_filename_component(name ${page} NAME)
    set(out ${PROJECT_BINARY_DIR}/man/${name}.gz)
    file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/man)
    kv_gzip_file(${page} ${out})
    install(FILES ${out} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
