# Our own targets treat every warning as an error; system headers stay quiet.
function(ulvet_strict_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wold-style-cast -Wcast-align -Wunused -Woverloaded-virtual
                                           -Wnull-dereference -Wformat=2 -Werror)
  # GCC 12's optimiser reports -Wrestrict from inside libstdc++'s own string code wherever a
  # string is built as `"literal" + std::string` (a known false positive of that compiler: the
  # overlap it finds is between the two halves of one buffer the library has just grown). It
  # fires only with optimisation on, so the unoptimised builds keep the warning; the optimised
  # ones turn off that one warning, for GCC 12 and older only.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-Wno-restrict>)
  endif()
endfunction()

# Test programs look up the screens and nodes they check and use them without testing each for
# null: a null there crashes the test, which fails it. GCC's optimiser reports each such path as a
# potential null dereference (and so does it inside the standard library's and GoogleTest's
# inline code those tests call), so the optimised builds of test programs leave out that one
# warning. The app, the engine, the tools and the test kit keep it.
function(ulvet_test_warnings target)
  ulvet_strict_warnings(${target})
  target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-Wno-null-dereference>)
endfunction()
