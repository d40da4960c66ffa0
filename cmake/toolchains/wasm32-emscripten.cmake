# WebAssembly with Debian's Emscripten (emscripten). The console program and
# the tests run under Node.js (nodejs), with the host's real files
# (NODERAWFS), their exit status passed on (EXIT_RUNTIME), and the module
# compiled at start-up rather than fetched, which node cannot do from a path.
# The browser edition in web/ overrides these settings for the page.
include(${CMAKE_CURRENT_LIST_DIR}/require-tool.cmake)
integrate_require_tool(em++ emscripten)
integrate_require_tool(node nodejs)

find_program(INTEGRATE_NODE node)
set(CMAKE_CROSSCOMPILING_EMULATOR ${INTEGRATE_NODE})
set(CMAKE_EXE_LINKER_FLAGS_INIT "-sNODERAWFS=1 -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0")

# Emscripten's own toolchain file, beside em++ in Debian's package.
find_program(integrate_emxx em++)
get_filename_component(integrate_emscripten_root ${integrate_emxx} REALPATH)
get_filename_component(integrate_emscripten_root ${integrate_emscripten_root} DIRECTORY)
include(${integrate_emscripten_root}/cmake/Modules/Platform/Emscripten.cmake)
