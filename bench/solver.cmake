# The solver benchmark; `make bench` builds and runs it.
add_executable(bench_solver ${CMAKE_CURRENT_LIST_DIR}/solver_bench.cpp)
target_link_libraries(bench_solver PRIVATE komayuki_solver benchmark::benchmark)
add_dependencies(bench bench_solver)
add_custom_target(run_bench_solver COMMAND bench_solver DEPENDS bench_solver USES_TERMINAL
                  COMMENT "Solver benchmark")
add_dependencies(bench run_bench_solver)

# The whole process as well: start, the two large rounds on threads, output.
include(${CMAKE_CURRENT_LIST_DIR}/process.cmake)
