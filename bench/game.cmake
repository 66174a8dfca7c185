# Benchmark of the game handlers, run by the `bench` target.
add_executable(bench_game ${CMAKE_CURRENT_LIST_DIR}/game_bench.cpp)
target_include_directories(bench_game PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(bench_game PRIVATE komayuki_game komayuki_solver benchmark::benchmark)
if(TARGET komayuki_testsupport)
  target_link_libraries(bench_game PRIVATE komayuki_testsupport)
endif()
add_dependencies(bench bench_game)
add_custom_command(TARGET bench POST_BUILD COMMAND bench_game
                   COMMENT "Game handlers benchmark")
