# Differential tests of Extended: against MPFR where it is found, against the x87 where the
# target has one. Neither exists for the ARM64 cross-build, which then runs the tables only.
# Each random test runs BREAKEVEN_ORACLE_CASES cases (default below); `ctest -L long` runs
# 10^8 per operation, one ctest entry per operation so that `-j` spreads them.
if(BREAKEVEN_SANITIZE)
    set(oracle_default_cases 100000)   # the sanitizers cost about ten times
    set(numtext_default_cases 10000)
elseif(CMAKE_SYSTEM_NAME STREQUAL "Windows")
    set(oracle_default_cases 100000)   # the 32-bit build's portable wide integers cost as much
else()
    set(oracle_default_cases 1000000)
    set(numtext_default_cases 100000)
endif()
set(oracle_long_cases 100000000)

if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i[3-6]86)$")
    set(have_x87 ON)
else()
    set(have_x87 OFF)
endif()

# One entry per random test of `target`, labelled `long`, with the big case count.
function(add_long_oracle_tests target)
    add_long_oracle_tests_of(${target} ${oracle_long_cases} ${ARGN})
endfunction()

function(add_long_oracle_tests_of target cases)
    foreach(name_and_filter IN LISTS ARGN)
        string(REPLACE "=" ";" pair "${name_and_filter}")
        list(GET pair 0 name)
        list(GET pair 1 filter)
        add_test(NAME ${target}.long.${name} COMMAND ${target} --gtest_filter=${filter})
        set_tests_properties(${target}.long.${name} PROPERTIES LABELS long TIMEOUT 14400
                             ENVIRONMENT BREAKEVEN_ORACLE_CASES=${cases})
    endforeach()
endfunction()

set(oracle_long_filters
    add=*RandomOperandsMatch/add subtract=*RandomOperandsMatch/subtract
    multiply=*RandomOperandsMatch/multiply divide=*RandomOperandsMatch/divide
    widen=*WidenTest.* roundToDouble=*.RoundToDoubleMatches)

if(have_mpfr)  # found by the including file
    add_executable(extended_mpfr_tests extended_mpfr_test.cpp oracle_mpfr.cpp oracle_operands.cpp)
    target_compile_definitions(extended_mpfr_tests PRIVATE
                               BREAKEVEN_ORACLE_DEFAULT_CASES=${oracle_default_cases})
    target_link_libraries(extended_mpfr_tests PRIVATE breakeven_core breakeven_warnings
                          GTest::gtest_main PkgConfig::MPFR PkgConfig::GMP)
    gtest_discover_tests(extended_mpfr_tests DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                         PROPERTIES LABELS oracle)
    add_long_oracle_tests(extended_mpfr_tests ${oracle_long_filters})
else()
    message(STATUS "MPFR not found: the MPFR differential tests of Extended are not built")
endif()

if(have_x87)
    add_executable(extended_x87_tests extended_x87_test.cpp oracle_x87.cpp oracle_operands.cpp)
    target_compile_definitions(extended_x87_tests PRIVATE
                               BREAKEVEN_ORACLE_DEFAULT_CASES=${oracle_default_cases})
    target_link_libraries(extended_x87_tests PRIVATE breakeven_core breakeven_warnings
                          GTest::gtest_main)
    gtest_discover_tests(extended_x87_tests DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                         PROPERTIES LABELS oracle)
    add_long_oracle_tests(extended_x87_tests ${oracle_long_filters})
else()
    message(STATUS "No x87 on ${CMAKE_SYSTEM_PROCESSOR}: the hardware tests of Extended are not built")
endif()
